#include "drill/screens/frm_finale.h"

namespace drill {

FrmFinale::FrmFinale(forms::Application &app, Screens &screens)
    : PendingScreen(app, screens, "frmFinale")
{ }

} // namespace drill
