#include "drill/screens/frm_map.h"

namespace drill {

FrmMap::FrmMap(forms::Application &app, Screens &screens)
    : PendingScreen(app, screens, "frmMap")
{ }

} // namespace drill
