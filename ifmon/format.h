// Text forms of the event monitor: flag names, MAC addresses and the socket
// address records of interface messages. Every text lives in a fixed static
// buffer; nothing is allocated.
#ifndef WLANDIAG_IFMON_FORMAT_H_
#define WLANDIAG_IFMON_FORMAT_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// A bit-name table: entries of one byte holding a bit number n from 1 to 32
// (the value 1 << (n - 1)) followed by the name, whose characters are bytes
// 33 to 127; the next bit number or the terminating zero ends the name.
extern const char ifnetflags[];  // interface flags
extern const char addrnames[];   // address slots of a routing message

// Writes the names of the set bits of value that the table names, in table
// order, as "<A,B,C>"; nothing at all when none of them is set. (The JSON
// form, an array of the names, is writer.h's out_bitnames.)
void print_bitnames(FILE *out, int32_t value, const char *table);

// The table's entries in order: from *entry (the table itself at first),
// the entry's bit number, its name and the name's length; *entry moves past
// it. 0 at the end of the table, where *entry stays.
unsigned bitname_next(const char **entry, const char **name, int *len);

// The name of bit number bit (1 to 32) in the table and its length in *len;
// "" when the table does not name it.
const char *bitname(const char *table, unsigned bit, int *len);

// "00:1b:2c:d0:e1:ff" for the 6 bytes at mac; static text, valid until the
// next call.
const char *format_mac(const uint8_t *mac);

enum { ADDR_TEXT_MAX = 256 };

// The local host's domain: the host name after its first dot, or empty.
// Filled by the first format_sockaddr call of the run and never again.
extern char local_domain[ADDR_TEXT_MAX + 1];

// The text of one socket address record of which avail bytes were
// received; static text, valid until the next call. A family whose text
// reads past the record's own length finds the padding as received, up to
// the room the record takes in a message; past that room, or past what was
// received, it reads zero.
const char *format_sockaddr(const uint8_t *rec, size_t avail);

// The address part of an interface message: the slot names of mask and one
// text per record, the records starting at first; avail bytes of them were
// received. A record that would run past them ends the address line. Text:
// "\nsockaddrs: <IFP,IFA>\n" and " TEXT" per record (nothing when mask is
// 0); JSON: "sockaddrs" (writer.h's out_addr), left out when mask is 0. A
// slot past the eight that addrnames names has the role of its bit number
// as the flags name bit 6: "b9" for the slot of 0x100.
void print_sockaddrs(FILE *out, int32_t mask, const uint8_t *first,
                     size_t avail);

// A looked-up host name as printed: without its domain when the text after
// its first dot is the local domain, at most ADDR_TEXT_MAX characters.
void host_text(char *out, const char *name, const char *domain);

#endif  // WLANDIAG_IFMON_FORMAT_H_
