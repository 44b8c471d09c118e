#include "about/AboutLinks.h"

const char kWebAddress[] = "www.vantor.example";
// With its scheme, so that the shell never takes the address for a file name.
const char kWebPage[] = "http://www.vantor.example";
const char kMailAddress[] = "info@vantor.example";

ShellRequest LinkFor(const std::string& labelName) {
  if (labelName == "Label6") return {std::string("mailto:") + kMailAddress, kShowNormal};
  return {kWebPage, kShowNotActivated};
}
