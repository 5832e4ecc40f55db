// Catalogue names carry a designation in parentheses after the common name; the panels show
// the two parts on separate lines.
#include "overlay/overlay.h"

void SplitNameAtParenthesis(const char* text, char* base, char* note) {
  bool inside = false;
  int k = 0;  // position of the latest "("
  for (int i = 0; text[i] != 0; ++i) {
    if (text[i] == '(') {
      note[0] = '(';
      note[1] = 0;
      k = i;
      inside = true;
    } else if (inside) {
      note[i - k] = text[i];
      note[i - k + 1] = 0;
    } else {
      base[i] = text[i];
      base[i + 1] = 0;
    }
  }
}
