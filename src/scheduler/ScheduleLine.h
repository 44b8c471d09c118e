#pragma once
// The words of a schedule line, its time fields, and the lines of the file.
#include <cstdint>
#include <climits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>
#include <vector>

#include "base/PlainText.h"

// The bits first to last, both included; 0 <= first <= last <= 63.
constexpr uint64_t BitsFromTo(int first, int last) { return (~uint64_t{0} >> (63 - last)) & (~uint64_t{0} << first); }

// Flags 0 to 59, one per value of a time field, held as bits of one word so
// that "the first value at or after n" is a bit scan.
class FieldSet {
 public:
  static constexpr int kSize = 60;

  bool operator[](int value) const { return value >= 0 && value < kSize && ((bits_ >> value) & 1); }
  void Set(int value) {
    if (value >= 0 && value < kSize) bits_ |= uint64_t{1} << value;
  }
  // first <= last, both in 0 to 59.
  void SetRange(int first, int last) { bits_ |= BitsFromTo(first, last); }
  void SetAll() { bits_ = (uint64_t{1} << kSize) - 1; }
  void Clear() { bits_ = 0; }
  bool Empty() const { return bits_ == 0; }
  uint64_t Bits() const { return bits_; }

  friend bool operator==(FieldSet a, FieldSet b) { return a.bits_ == b.bits_; }
  friend bool operator!=(FieldSet a, FieldSet b) { return a.bits_ != b.bits_; }

 private:
  uint64_t bits_ = 0;
};

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks and control characters (codes up to 32), which a target and the
// lines the editor writes lose at both ends.
inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
inline std::string_view TrimmedStart(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  return text;
}
inline std::string_view Trimmed(std::string_view text) {
  text = TrimmedStart(text);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

// Blank, tab, CR and LF separate words: a tab counts as a blank, as cron
// and every crontab editor take it.
inline bool IsWordSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
}

// Cuts the next word off the front of `line`; the separator after it stays.
void NextToken(std::string& line, std::string& word);
// Cuts the next decimal number off the front of `line`, skipping anything
// before it that is not a digit, CR or LF (0 when none comes first). A run
// of digits too long for 32 bits reads as INT32_MAX, which no field accepts.
int32_t NextNumber(std::string& line);
// "*" alone is every value; otherwise a list of numbers and ranges "a-b".
// A value above 59, also as either end of a range, sets nothing.
void ParseFieldSet(const std::string& field, FieldSet& set);

// The first CR or LF in [p, end), or `end`. Sixteen bytes at a time, as
// reading a schedule spends much of its time looking for line ends: a byte
// at a time, taking a changed schedule of 10,000 lines anew took 4.1 to 4.7
// times reading the file, against 3.3 to 3.9.
inline const char* FindLineEnd(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (hits) return p + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

// NextToken and NextNumber on a view, for the readers that scan whole files
// and the dispatcher: the view is cut as the string would be.
inline std::string_view NextTokenInView(std::string_view& line) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p < end && IsWordSeparator(*p)) ++p;
  const char* wordEnd = p;
  while (wordEnd < end && !IsWordSeparator(*wordEnd)) ++wordEnd;
  line = std::string_view(wordEnd, static_cast<size_t>(end - wordEnd));
  return std::string_view(p, static_cast<size_t>(wordEnd - p));
}

inline int32_t NextNumberInView(std::string_view& line) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p < end && !IsDecimalDigit(*p) && *p != '\r' && *p != '\n') ++p;
  // Saturate rather than wrap, so that a long run never lands inside 0 to 59:
  // below the bound one more digit still fits in 32 bits, and past it the
  // value sticks at the top.
  constexpr uint32_t kBound = INT32_MAX / 10 + 1;
  uint32_t value = 0;
  for (; p < end && IsDecimalDigit(*p); ++p)
    value = value < kBound ? value * 10 + static_cast<uint32_t>(*p - '0') : UINT32_MAX;
  line = std::string_view(p, static_cast<size_t>(end - p));
  return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

// ParseFieldSet on a view.
inline FieldSet ParseFieldSetOf(std::string_view field) {
  FieldSet set;
  if (field == "*") {
    set.SetAll();
    return set;
  }
  while (!field.empty()) {
    const int32_t first = NextNumberInView(field);
    if (!field.empty() && field.front() == ',') {
      field.remove_prefix(1);
      set.Set(first);
    } else if (!field.empty() && field.front() == '-') {
      field.remove_prefix(1);
      const int32_t last = NextNumberInView(field);
      if (first <= last && last < FieldSet::kSize) set.SetRange(first, last);
    } else {
      set.Set(first);
      break;
    }
  }
  return set;
}

// What comes before a line's time fields, read alike by both scans and the
// dispatcher, so that they never disagree on which word is the first field:
// one "#" or "&", the action word, and after a word whose first letter in
// capitals is "R" (a RUN line in any letter case) the show-mode number.
struct ScheduleLineHead {
  char marker = 0;       // '#' one-shot, '&' hidden, 0 none
  char action = 0;       // the action word's first letter in capitals (ASCII letters only)
  int32_t showMode = 0;  // read only after an action 'R'
};
// Cuts the head off the front of `line`; false when there is no action word.
inline bool ReadScheduleLineHead(std::string_view& line, ScheduleLineHead& head) {
  head = ScheduleLineHead();
  if (!line.empty() && (line.front() == '#' || line.front() == '&')) {
    head.marker = line.front();
    line.remove_prefix(1);
  }
  const std::string_view action = NextTokenInView(line);
  if (action.empty()) return false;
  head.action = UpperAscii(action.front());
  if (head.action == 'R') head.showMode = NextNumberInView(line);
  return true;
}

// The time fields of one line, after its head. A missing field is empty.
struct ScheduleTimes {
  FieldSet days, hours, minutes, months, weekdays;
};
// Cuts off the head; false when there is no action word.
inline bool SkipToScheduleTimes(std::string_view& line) {
  ScheduleLineHead head;
  return ReadScheduleLineHead(line, head);
}

// False for a line that is empty or holds no action word.
inline bool ReadScheduleTimes(std::string_view line, ScheduleTimes& times) {
  if (!SkipToScheduleTimes(line)) return false;
  times.days = ParseFieldSetOf(NextTokenInView(line));
  times.hours = ParseFieldSetOf(NextTokenInView(line));
  times.minutes = ParseFieldSetOf(NextTokenInView(line));
  times.months = ParseFieldSetOf(NextTokenInView(line));
  times.weekdays = ParseFieldSetOf(NextTokenInView(line));
  return true;
}

// The UTF-8 byte-order mark many editors put at the start of a file. At the
// very start it is not part of the first line, and a rewrite keeps it; anywhere
// else it is bytes like any other.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The mark the file begins with, or an empty view.
inline std::string_view ByteOrderMarkOf(std::string_view bytes) {
  return bytes.substr(0, bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0);
}

// Where the text of the file ends: at the first Ctrl-Z, or at its size.
size_t ScheduleTextEnd(std::string_view bytes);

// Calls `each` with every line of a schedule file's bytes, after a leading
// byte-order mark: a line ends at CR (an LF right after it belongs to the
// same end) or at a bare LF; Ctrl-Z ends the file. A last line without an end
// counts; nothing after the last end makes no line.
template <class F>
void ForEachScheduleLine(std::string_view bytes, F&& each) {
  const char* p = bytes.data() + ByteOrderMarkOf(bytes).size();
  const char* const end = bytes.data() + ScheduleTextEnd(bytes);
  while (p < end) {
    const char* stop = FindLineEnd(p, end);
    each(std::string_view(p, static_cast<size_t>(stop - p)));
    if (stop == end) break;
    p = stop + 1;
    if (*stop == '\r' && p < end && *p == '\n') ++p;
  }
}
std::vector<std::string_view> ScheduleLinesOf(std::string_view bytes);
