#include "drill/papers/frm_division.h"

namespace drill {

FrmDivision::FrmDivision(forms::Application &app, Screens &screens, FrmMondai1 &)
    : PendingScreen(app, screens, "frmDivision")
{ }

void FrmDivision::handOver(const std::string &, const std::string &, const std::string &) { }

} // namespace drill
