#include "drill/papers/frm_calc.h"

namespace drill {

FrmCalc::FrmCalc(forms::Application &app, Screens &screens, FrmMondai1 &)
    : PendingScreen(app, screens, "frmCalc")
{ }

void FrmCalc::handOver(const std::string &, const std::string &, const std::string &) { }

} // namespace drill
