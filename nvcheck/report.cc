// nvcheck's output. The text form, per image:
//
//   FILE: VERDICT                   (FILE at 0x%llx: when found or asked at an offset)
//     Version 0x%04x (%u.%u), Length 0x%04x (%u bytes), Checksum 0x%04x, EXPECTED
//     MAC %02x:%02x:%02x:%02x:%02x:%02x, RegDomain 0x%04x 0x%04x, RxMask 0x%02x, TxMask 0x%02x
//     %s-endian fields[; NOTE]...
//
// for the checksummed layouts (an unknown image shows the first two lines,
// read as their common base header, without EXPECTED), or
//
//     Version %u, Template %u, MAC %02x:%02x:%02x:%02x:%02x:%02x
//     little-endian fields
//
// for the template layout; a blank image, and an input that holds no image
// at all (PROBLEM), have their verdict line only. A dump that stops short of
// the image's Length adds a line naming the words it did not give.
//
// An image that passes (an intact dual-band or v4k image, a template image,
// of the layout -t names if any) is then judged by the plausibility rules
// (rules.h): a line per finding and a summary,
//
//     SEVERITY: PATH: MESSAGE
//     plausible                     (or "%u error%s, %u warning%s, %u note%s",
//                                    the counts that are not 0)
//
// The JSON form, one object per image and line:
//
//   {"file":F,"layout":L,"intact":B,"decoder":D,"checksum":{"stored":N,"expected":N},
//    "byteOrder":O,"offset":N,"header":N,"erasedAfter":B,"command":C,"problem":P,
//    "findings":[...]}
//
// "checksum" for the dual and v4k layouts only (expected null when the region
// does not cover the checksum); "decoder" the decoder of what the image reads
// as, null for blank and unknown; "byteOrder" "little" or "big" for an image
// of a known layout, else null; "header" the offset of the 0xa55a header
// before the image, else null; "command" the command that decodes it, else
// null; "problem" the verdict on an input that holds no image, else null;
// "findings" the rules' findings on an image that passes, each
// {"severity":S,"rule":R,"path":P,"message":M}, else empty.
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "eeprom_layout.h"
#include "json_doc.h"
#include "name_text.h"
#include "nvcheck.h"
#include "rules.h"

namespace {

using B = BaseHeaderCommon;
using T = TemplateBaseHeader;

// The longest command printed: a decoder, its options and a file's name.
enum { COMMAND_MAX = 4200 };
char command[COMMAND_MAX];

// Whether a file's name needs no quoting in a command for the shell: it is
// not empty, and every byte of it is one of these.
bool shell_plain(const char *s) {
  return *s != '\0' &&
         s[strspn(s, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                     "0123456789_./-+:,@%=")] == '\0';
}

// The command that decodes the image, in command: its decoder, the options
// it needs, and the file, in single quotes when the shell would read it
// otherwise (a quote in it as '\''). nullptr for an input that holds no
// image, or an image no decoder prints. The text and the JSON print the
// same command.
const char *decode_command(const CheckedImage *ci) {
  const ImageCheck *c = &ci->l.check;
  const char *decoder = layout_info(c->layout)->decoder;
  if (ci->problem != nullptr || decoder == nullptr)
    return nullptr;
  // The decoder finds a raw image's order from its Length, which a template
  // image's header does not tell: a big-endian dump or template needs -e.
  // A raw image is found so by the decoder too; -r given is repeated.
  bool e = c->big_endian && (!ci->l.read_raw || c->layout == LAYOUT_TEMPLATE);
  const char *file = ci->file;
  bool plain = shell_plain(file);
  char *p = command, *end = command + sizeof command - 6;
  char at[24] = "";
  if (ci->located)
    snprintf(at, sizeof at, " -o 0x%llx", ci->l.offset);
  p += snprintf(p, sizeof command, "%s%s%s%s %s", decoder, e ? " -e big" : "",
                ci->o->req.form == IMAGE_RAW ? " -r" : "", at, plain ? file : "'");
  if (!plain) {
    for (const char *s = file; *s != '\0' && p < end; s++) {
      if (*s == '\'') {
        memcpy(p, "'\\''", 4);
        p += 4;
      } else {
        *p++ = *s;
      }
    }
    *p++ = '\'';
    *p = '\0';
  }
  return command;
}

// "MAC %02x:%02x:%02x:%02x:%02x:%02x".
void print_mac(const EepromImage *img, size_t off) {
  for (int i = 0; i < 6; i++)
    printf(i == 0 ? "MAC %02x" : ":%02x", eep_u8(img, off + i));
}

// The summary of a checksummed layout's base header, or of an unknown
// image's start read as one.
void print_base_summary(const EepromImage *img, const ImageCheck *c) {
  unsigned length = eep_u16(img, offsetof(B, Length));
  unsigned version = eep_u16(img, offsetof(B, Version));
  printf("  Version 0x%04x (%u.%u), Length 0x%04x (%u bytes), Checksum 0x%04x",
         version, version >> 12, version & 0x0fff, length, length,
         eep_u16(img, offsetof(B, Checksum)));
  if (c->layout == LAYOUT_DUAL || c->layout == LAYOUT_V4K) {
    if (c->sum.holds)
      printf(", as expected");
    else if (c->sum.expected_defined)
      printf(", expected 0x%04x", c->sum.expected);
  }
  printf("\n  ");
  print_mac(img, offsetof(B, MAC));
  printf(", RegDomain 0x%04x 0x%04x, RxMask 0x%02x, TxMask 0x%02x\n",
         eep_u16(img, offsetof(B, RegDomain[0])),
         eep_u16(img, offsetof(B, RegDomain[1])), eep_u8(img, offsetof(B, RxMask)),
         eep_u8(img, offsetof(B, TxMask)));
}

// "  %s-endian fields" and what else is known of the image's place.
void print_notes(const CheckedImage *ci) {
  const ImageCheck *c = &ci->l.check;
  printf("  %s-endian fields", order_name(c->big_endian));
  if (c->misc_disagrees)
    printf("; eepMisc bit 0 says %s-endian", order_name(!c->big_endian));
  if (ci->l.has_header)
    printf("; after a 0x%04x header at 0x%llx", SEARCH_HEADER_WORD,
           ci->l.header_offset);
  if (ci->l.erased_after)
    printf("; followed by erased flash from byte %u (read as zero)",
           (unsigned)layout_stored_bytes(c->layout));
  printf("\n");
}

// "  the dump stops short of Length: words A-B, C not given", the first few
// runs of words of the checksummed region that no line gave.
void print_missing(const CheckedImage *ci) {
  unsigned n = ci->l.check.sum.words, runs = 0;
  if (ci->stats == nullptr)
    return;
  for (unsigned w = 0; w < n;) {
    if (dump_word_given(ci->stats, w)) {
      w++;
      continue;
    }
    unsigned first = w;
    while (w < n && !dump_word_given(ci->stats, w))
      w++;
    if (runs == 4) {
      printf(", ...");
      break;
    }
    printf(w - first == 1 ? "%s0x%03x" : "%s0x%03x-0x%03x",
           runs == 0 ? "  the dump stops short of Length: words " : ", ", first,
           w - 1);
    runs++;
  }
  if (runs > 0)
    printf(" not given\n");
}

// The verdict line after "FILE: ".
void print_verdict(const CheckedImage *ci) {
  const ImageCheck *c = &ci->l.check;
  const LayoutInfo *l = layout_info(c->layout);
  if (ci->problem != nullptr) {
    printf("%s\n", ci->problem);
    return;
  }
  const char *cmd = decode_command(ci);
  NameText text = name_text(cmd != nullptr ? cmd : "");
  ImageLayout as = ci->o->as;
  if (as != LAYOUT_UNKNOWN && c->layout != as) {
    printf("not an intact %s image: ", layout_info(as)->title);
    if (c->blank)
      printf("blank, every byte 0x%02x\n", c->fill);
    else if (cmd != nullptr)
      printf("it reads as a %s image: decode with %s\n", l->title, text.s);
    else
      printf("it reads as no known layout\n");
    return;
  }
  switch (c->layout) {
    case LAYOUT_BLANK:
      printf("blank image, every byte 0x%02x (erased or never written): "
             "nothing to decode\n", c->fill);
      return;
    case LAYOUT_UNKNOWN:
      printf("unknown image: its Length is no layout's size%s, and the "
             "header is not a template's\n",
             c->other_order != LAYOUT_UNKNOWN ? " in the byte order asked for"
                                              : " in either byte order");
      return;
    case LAYOUT_TEMPLATE:
      printf("template image (this layout has no checksum): decode with %s\n",
             text.s);
      return;
    default:
      break;
  }
  if (c->intact) {
    printf("%s image, intact: decode with %s\n", l->title, text.s);
    return;
  }
  printf(as != LAYOUT_UNKNOWN ? "not an intact %s image: " : "%s image, damaged: ",
         l->title);
  printf(c->sum.expected_defined ? "checksum 0x%04x, expected 0x%04x"
                                 : "checksum 0x%04x, none expected",
         c->sum.stored, c->sum.expected);
  printf(" (decoder: %s)\n", l->decoder);
}

// -W: findings at or above fail_level fail the run.
bool fail_on_findings;
Severity fail_level;
bool findings_failed;

// Whether the rules judge the image: it passes, in a layout they know. Its
// findings then each go to sink and are counted in *n; notes whether one
// reaches the -W level.
bool judge(const CheckedImage *ci, FindingSink sink, RuleCounts *n) {
  if (!nvcheck_passes(ci) || !layout_known(ci->l.check.layout))
    return false;
  *n = rules_check(ci->img, ci->l.check.layout, sink, nullptr);
  for (int s = fail_level; fail_on_findings && s < SEVERITIES; s++)
    if (n->n[s] != 0)
      findings_failed = true;
  return true;
}

void print_finding(const Finding *f, void *) {
  printf("  %s: %s: %s\n", severity_name(f->severity), f->path, f->message);
}

// "  plausible", or the counts by severity, errors first.
void print_counts(const RuleCounts &n) {
  const char *sep = "  ";
  for (int s = SEVERITIES - 1; s >= 0; s--) {
    if (n.n[s] == 0)
      continue;
    printf("%s%u %s%s", sep, n.n[s], severity_name((Severity)s),
           n.n[s] == 1 ? "" : "s");
    sep = ", ";
  }
  printf("%s\n", sep[0] == ' ' ? "  plausible" : "");
}

void print_text(const CheckedImage *ci) {
  printf(ci->located ? "%s at 0x%llx: " : "%s: ", name_text(ci->file).s,
         ci->l.offset);
  print_verdict(ci);
  const ImageCheck *c = &ci->l.check;
  const EepromImage *img = ci->img;
  if (ci->problem != nullptr || c->blank)
    return;
  if (c->layout == LAYOUT_TEMPLATE) {
    printf("  Version %u, Template %u, ", eep_u8(img, offsetof(T, Version)),
           eep_u8(img, offsetof(T, Template)));
    print_mac(img, offsetof(T, MAC));
    printf("\n");
  } else {
    print_base_summary(img, c);
    if (c->layout == LAYOUT_UNKNOWN)
      return;
  }
  print_notes(ci);
  print_missing(ci);
  RuleCounts n;
  if (judge(ci, print_finding, &n))
    print_counts(n);
}

// The JSON document of one image (or input), one a line.
JsonDoc doc;

void json_finding(const Finding *f, void *) {
  json_doc_open(&doc, nullptr, '{');
  json_doc_string(&doc, "severity", severity_name(f->severity));
  json_doc_string(&doc, "rule", f->rule);
  json_doc_string(&doc, "path", f->path);
  json_doc_string(&doc, "message", f->message);
  json_doc_close(&doc);
}

// A number, or null when absent.
__attribute__((noinline)) void json_uint_or_null(const char *key, unsigned long long v, bool present) {
  if (present)
    json_doc_uint(&doc, key, v);
  else
    json_doc_null(&doc, key);
}

void print_json(const CheckedImage *ci) {
  const ImageCheck *c = &ci->l.check;
  const LayoutInfo *l = layout_info(c->layout);
  ImageLayout as = ci->o->as;
  const LayoutInfo *named = as != LAYOUT_UNKNOWN ? layout_info(as) : l;
  bool image = ci->problem == nullptr;
  json_doc_begin(&doc, stdout);
  json_doc_string(&doc, "file", ci->file);
  json_doc_string(&doc, "layout", image ? named->key : "unknown");
  json_doc_bool(&doc, "intact", nvcheck_passes(ci));
  json_doc_string(&doc, "decoder", image ? l->decoder : nullptr);
  if (image && (c->layout == LAYOUT_DUAL || c->layout == LAYOUT_V4K)) {
    json_doc_open(&doc, "checksum", '{');
    json_doc_uint(&doc, "stored", c->sum.stored);
    json_uint_or_null("expected", c->sum.expected, c->sum.expected_defined);
    json_doc_close(&doc);
  }
  json_doc_string(&doc, "byteOrder",
                  image && layout_known(c->layout) ? order_name(c->big_endian)
                                                   : nullptr);
  json_doc_uint(&doc, "offset", ci->l.offset);
  json_uint_or_null("header", ci->l.header_offset, ci->l.has_header);
  json_doc_bool(&doc, "erasedAfter", ci->l.erased_after);
  json_doc_string(&doc, "command", decode_command(ci));
  json_doc_string(&doc, "problem", ci->problem);
  json_doc_open(&doc, "findings", '[');
  RuleCounts n;
  judge(ci, json_finding, &n);
  json_doc_end(&doc);
}

}  // namespace

bool nvcheck_passes(const CheckedImage *ci) {
  ImageLayout as = ci->o->as;
  return ci->problem == nullptr && ci->l.check.intact &&
         (as == LAYOUT_UNKNOWN || ci->l.check.layout == as);
}

bool nvcheck_print(const CheckedImage *ci) {
  CheckOutput out = ci->o->out;
  RuleCounts n;
  if (out == OUTPUT_TEXT)
    print_text(ci);
  else if (out == OUTPUT_JSON)
    print_json(ci);
  else if (fail_on_findings)
    judge(ci, nullptr, &n);
  return nvcheck_passes(ci);
}

void nvcheck_fail_on(Severity level) {
  fail_on_findings = true;
  fail_level = level;
}

bool nvcheck_findings_failed() { return findings_failed; }

void nvcheck_print_search(const char *file, unsigned found,
                          const SearchResult &r, CheckOutput out) {
  // The search starts at the input's start and stops within 32 MiB.
  if (out == OUTPUT_TEXT)
    printf("%s: %u image%s found in %u bytes%s\n", name_text(file).s, found,
           found == 1 ? "" : "s", (unsigned)r.end,
           r.limited ? ", searched no further" : "");
}

void nvcheck_print_error(const char *file, const char *error, CheckOutput out) {
  if (out != OUTPUT_JSON)
    return;
  json_doc_begin(&doc, stdout);
  json_doc_string(&doc, "file", file);
  json_doc_string(&doc, "error", error);
  json_doc_end(&doc);
}
