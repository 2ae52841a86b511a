#pragma once

#include "drill/classview/class_records.h"

#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The order of a Japanese class list. Names are compared by their reading
// where they are written in kana: hiragana and katakana alike, half-width
// katakana as the full-width ones (with their sound marks), a long vowel
// mark as the vowel it lengthens, small kana as the large ones, and voiced
// kana as the plain ones; only where all that is equal do small, voiced
// and long marks, then katakana after hiragana, then the way it is written
// tell them apart. Other characters are compared as they are written (by
// their code points), so a name in kanji follows the names in kana.
// Negative when a comes first, 0 when the two are written the same.
int compareClassNames(std::string_view a, std::string_view b);

// Sorts children by name as above; a tie by the place (the folder given,
// then the folder), then the sender, then the slot.
void sortClassList(std::vector<ClassChild> &children);

} // namespace drill
