#include "drill/papers/frm_multiple.h"

namespace drill {

FrmMultiple::FrmMultiple(forms::Application &app, Screens &screens, FrmMondai1 &)
    : PendingScreen(app, screens, "frmMultiple")
{ }

void FrmMultiple::handOver(const std::string &, const std::string &, const std::string &) { }

} // namespace drill
