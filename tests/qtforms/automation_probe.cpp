// A small program over the backend for the automation tests: one form whose
// button asks a question in a message box and shows the answer.

#include "forms/application.h"
#include "forms/clock.h"
#include "forms/random.h"
#include "qtforms/automation_reader.h"
#include "qtforms/qt_host.h"
#include "qtforms/widgets.h"

#include <QApplication>

namespace {

class ProbeForm : public forms::Form
{
public:
    explicit ProbeForm(forms::Application &app)
        : Form(app, "frmProbe")
    {
        setCaption("ためし");
        auto &ask = add<forms::Button>("cmdAsk");
        ask.move(240, 240, 1935, 495);
        ask.setCaption("きく");
        auto &answer = add<forms::Label>("lblAnswer");
        answer.move(240, 960, 3000, 495);
        ask.onClick = [this, &answer] {
            const forms::MsgAnswer a
                = msgBox("つづけますか？\r\nはい か いいえ", forms::MsgButtons::YesNo);
            answer.setCaption(a == forms::MsgAnswer::Yes ? "はい" : "いいえ");
        };
    }
    // The close box ends the probe, the one way a program ends.
    bool onCloseRequest() override { app().end(); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    qtforms::installFontSubstitutions();
    qtforms::QtHost host;
    forms::SystemClock clock;
    forms::MersenneRandom random(1);
    forms::Application app(host, clock, random);
    host.attach(app);
    app.setMessageTitle("ヌマロ３");
    app.show(app.create<ProbeForm>());
    new qtforms::AutomationReader(host);
    host.sync();
    return QApplication::exec();
}
