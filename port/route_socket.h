// The routing socket that the event monitor reads its messages from.
//
// On FreeBSD this is the kernel's raw routing socket. Other hosts have none:
// there the environment variable WLANDIAG_ROUTE_FD may name an inherited
// descriptor into which a test or a tool writes messages laid out like the
// kernel's: one end of a Unix SOCK_SEQPACKET or SOCK_DGRAM socket, one
// message per write, or a byte stream (a pipe, a FIFO, a file, a SOCK_STREAM
// socket), where the messages follow one another and each is told from the
// next by its own length field.
#ifndef WLANDIAG_PORT_ROUTE_SOCKET_H_
#define WLANDIAG_PORT_ROUTE_SOCKET_H_

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#define ROUTE_FD_ENV "WLANDIAG_ROUTE_FD"

// Returns the descriptor, or -1 with errno set: EAFNOSUPPORT when the host
// has no routing socket and no descriptor was handed over, EBADF when the
// variable is not the number of an open descriptor.
int route_socket_open(void);

// Reads one message into buf, of cap bytes. Returns the bytes received, 0
// at the end of the input, or -1 with errno set (EBADMSG: in a byte stream,
// a length field smaller than the 4-byte header, after which no message can
// be found). A descriptor handed over
// non-blocking is waited on, as a blocking one would be. *whole is the
// message's length: the bytes received, more than them when the message was
// longer than cap and cut (the length the socket reports, else the
// message's own length field), or 0 when it was cut and its length is not
// known.
//
// A SOCK_DGRAM stand-in never sees its writer close: an empty datagram,
// which reads as 0 bytes, ends it instead.
ssize_t route_socket_read(int fd, uint8_t *buf, size_t cap, size_t *whole);

// 1 on a host that has no routing socket of its own (messages come only
// through WLANDIAG_ROUTE_FD), 0 where the kernel has one.
int route_socket_stand_in(void);

#endif  // WLANDIAG_PORT_ROUTE_SOCKET_H_
