#include "drill/screens/frm_saiten1.h"

namespace drill {

FrmSaiten1::FrmSaiten1(forms::Application &app, Screens &screens)
    : PendingScreen(app, screens, "frmSaiten1")
{ }

} // namespace drill
