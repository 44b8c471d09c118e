#include "platform/Win32Platform.h"

#include <cstdlib>
#include <stdexcept>

#include "base/HexText.h"

namespace {

std::string LocaleText(LCID locale, LCTYPE item) {
  int size = GetLocaleInfoA(locale, item, nullptr, 0);
  if (size <= 0) {
    throw std::runtime_error("locale 0x" + HexText(locale, 4) + " has no number settings");
  }
  std::string text(static_cast<size_t>(size), '\0');
  GetLocaleInfoA(locale, item, &text[0], size);
  text.resize(static_cast<size_t>(size) - 1);  // the terminator
  return text;
}

UINT LocaleNumber(LCID locale, LCTYPE item) {
  return static_cast<UINT>(std::strtoul(LocaleText(locale, item).c_str(), nullptr, 10));
}

}  // namespace

UINT NumberGroupingFromLocale(const std::string& grouping) {
  // The locale lists the group sizes from the right, a final 0 meaning
  // "repeat the last one"; NUMBERFMT repeats its last digit unless it ends in 0.
  std::string digits;
  for (char c : grouping) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
  } else if (!digits.empty()) {
    digits += '0';
  }
  UINT value = 0;
  for (char c : digits) value = value * 10 + static_cast<UINT>(c - '0');
  return value;
}

Win32NumberFormat::Win32NumberFormat(LCID locale)
    : locale_(locale),
      thousandSeparator_(LocaleText(locale, LOCALE_STHOUSAND)),
      decimalSeparator_(LocaleText(locale, LOCALE_SDECIMAL)),
      grouping_(NumberGroupingFromLocale(LocaleText(locale, LOCALE_SGROUPING))),
      negativeOrder_(LocaleNumber(locale, LOCALE_INEGNUMBER)),
      leadingZero_(LocaleNumber(locale, LOCALE_ILZERO)) {}

std::string Win32NumberFormat::Grouped(int32_t value) const {
  std::string digits = std::to_string(value);
  NUMBERFMTA format = {};
  format.NumDigits = 0;
  format.LeadingZero = leadingZero_;
  format.Grouping = grouping_;
  format.lpDecimalSep = const_cast<char*>(decimalSeparator_.c_str());
  format.lpThousandSep = const_cast<char*>(thousandSeparator_.c_str());
  format.NegativeOrder = negativeOrder_;
  // Sized from the digits rather than by a size query, which Wine answers too small:
  // a separator after every digit at most, room for the negative form and the terminator.
  std::string text(digits.size() * (1 + thousandSeparator_.size()) + 4, '\0');
  int size = GetNumberFormatA(locale_, 0, digits.c_str(), &format, &text[0], static_cast<int>(text.size()));
  if (size <= 0) return digits;  // still the right number, only without separators
  text.resize(static_cast<size_t>(size) - 1);
  return text;
}

