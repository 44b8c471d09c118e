#pragma once
// The platform services as the tests, benchmarks and fuzz targets fake them:
// a clock that stands wherever it is put, files kept in memory, and texts
// formatted and ordered in plain, predictable ways.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/CodePages.h"
#include "platform/Collation.h"
#include "platform/DateTimeFormat.h"
#include "platform/Files.h"
#include "platform/ModulePath.h"
#include "platform/NumberFormat.h"
#include "platform/PathName.h"

inline uint32_t At(int hour, int minute, int second = 0, int millisecond = 0) {
  return ((uint32_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

struct FakeClock : Clock {
  LocalMoment now{{2024, 6, 14, 6}, 0};  // Friday 14 June 2024, midnight
  LocalMoment Now() const override { return now; }
  void Set(int hour, int minute, int second = 0, int millisecond = 0) {
    now.timeOfDay = At(hour, minute, second, millisecond);
  }
};

// Byte order with letter case counting (like the platform's, a blank sorts
// before every digit), and ASCII letters folded when case is ignored; the
// platform's is locale-aware, which these tests do not need.
struct FakeCollation : Collation {
  int Compare(std::string_view a, std::string_view b) const override { return a.compare(b); }
  int CompareIgnoringCase(std::string_view a, std::string_view b) const override {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
      if (a[i] == b[i]) continue;  // most due lines share a long start
      int difference = Lower(a[i]) - Lower(b[i]);
      if (difference != 0) return difference;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }
  bool AppendSortKeyIgnoringCase(std::string_view text, std::string& key) const override {
    const size_t start = key.size();
    key.resize(start + text.size());
    std::transform(text.begin(), text.end(), key.begin() + static_cast<std::ptrdiff_t>(start),
                   [](char c) { return static_cast<char>(Lower(static_cast<unsigned char>(c))); });
    return true;
  }
  static int Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
};

// Marks the number, so that a test sees it went through the format.
struct FakeNumberFormat : NumberFormat {
  std::string Grouped(int32_t value) const override { return "<" + std::to_string(value) + ">"; }
};

// "date 2024-6-14" and "time 10:5:0": plain, and unlike any real format.
struct FakeDateTimeFormat : DateTimeFormat {
  std::string LongDate(const LocalMoment& moment) const override {
    return "date " + std::to_string(moment.date.year) + "-" + std::to_string(moment.date.month) + "-" +
           std::to_string(moment.date.day);
  }
  std::string LongTime(const LocalMoment& moment) const override {
    return "time " + std::to_string(moment.timeOfDay / kMillisecondsPerHour) + ":" +
           std::to_string(moment.timeOfDay / kMillisecondsPerMinute % 60) + ":" +
           std::to_string(moment.timeOfDay / kMillisecondsPerSecond % 60);
  }
  std::string ShortTime(const LocalMoment& moment) const override {
    return "time " + std::to_string(moment.timeOfDay / kMillisecondsPerHour) + ":" +
           std::to_string(moment.timeOfDay / kMillisecondsPerMinute % 60);
  }
};

// The program in UTF-8 (unless told otherwise) beside an old code page that
// is Latin-1, a byte the character of its number, but for 0x81: read as "?",
// as a double-byte code page reads a byte it has no character for, so that
// a line taken there and back comes back changed.
struct FakeCodePages : CodePages {
  bool utf8 = true;
  static constexpr unsigned char kLostByte = 0x81;

  bool Utf8BesideOldCodePage() const override { return utf8; }
  bool OldToUtf8(std::string_view bytes, std::string& utf8Text) const override {
    for (unsigned char c : bytes) {
      if (c == kLostByte) {
        utf8Text += '?';
      } else if (c < 0x80) {
        utf8Text += static_cast<char>(c);
      } else {
        utf8Text += static_cast<char>(0xC0 | (c >> 6));
        utf8Text += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return true;
  }
  // Only what two-byte sequences up to U+00FF give; anything else has no place.
  bool Utf8ToOld(std::string_view utf8Text, std::string& bytes) const override {
    std::string converted;
    for (size_t i = 0; i < utf8Text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(utf8Text[i]);
      if (c < 0x80) {
        converted += static_cast<char>(c);
        continue;
      }
      const unsigned char next = i + 1 < utf8Text.size() ? static_cast<unsigned char>(utf8Text[i + 1]) : 0;
      if ((c != 0xC2 && c != 0xC3) || (next & 0xC0) != 0x80) return false;
      const unsigned char old = static_cast<unsigned char>(((c & 0x03) << 6) | (next & 0x3F));
      if (old == kLostByte) return false;
      converted += static_cast<char>(old);
      ++i;
    }
    bytes += converted;
    return true;
  }
};

struct FakeModulePath : ModulePath {
  std::string path = "C:\\TOOLS\\WATCH.EXE";
  std::string ExecutablePath() const override { return path; }
};

struct MemoryFiles : Files {
  std::map<std::string, std::string> files;
  bool failWrites = false;
  // Files that refuse every write and rename, as a read-only or locked one does.
  std::set<std::string> locked;
  int replaced = 0;
  mutable int reads = 0;

  bool Exists(const std::string& path) const override { return files.count(path) != 0; }
  // The last-write time stands in as a hash of the content, so that every
  // change a test makes to `files` shows as a write.
  FileStamp Stamp(const std::string& path) const override {
    FileStamp stamp;
    auto found = files.find(path);
    if (found == files.end()) return stamp;
    stamp.exists = true;
    stamp.lastWrite = std::hash<std::string>{}(found->second);
    stamp.size = found->second.size();
    return stamp;
  }
  bool Read(const std::string& path, std::string& bytes) const override {
    ++reads;
    auto found = files.find(path);
    if (found == files.end()) return false;
    bytes = found->second;
    return true;
  }
  bool AppendByRewriting(const std::string& path, const std::string& bytes) override {
    if (failWrites || locked.count(path)) return false;
    files[path] += bytes;
    return true;
  }
  bool Replace(const std::string& path, const std::string& bytes) override {
    if (failWrites || locked.count(path)) return false;
    files.erase(TemporaryFileName(path));
    files[path] = bytes;
    ++replaced;
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto found = files.find(from);
    if (failWrites || locked.count(from) || locked.count(to) || found == files.end()) return false;
    std::string bytes = std::move(found->second);
    files.erase(found);
    files[to] = std::move(bytes);
    return true;
  }
};
