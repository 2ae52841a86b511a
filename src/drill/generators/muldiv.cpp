#include "drill/generators/muldiv.h"

namespace drill {

bool isMulDivTopic(int)
{
    return false;
}

void generateMulDiv(int, AppState &, forms::Random &) { }

} // namespace drill
