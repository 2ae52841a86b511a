#include "drill/papers/scratch_paper.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "platform/file_ops.h"

namespace drill {

namespace {

// The scratch papers are dark teal, unlike the blue of the other screens, so
// that the child sees at once that this is the paper and not the problem.
constexpr forms::Color paperTeal = forms::Color::rgb(0, 128, 128);

constexpr int helpTopic = 341;

} // namespace

void placeOnPaper(forms::Label &l, int left, int top, int width, int height,
                  std::string_view caption, double size, forms::Color color)
{
    placeLabel(l, left, top, width, height, caption, size, color);
    l.setBackStyle(forms::BackStyle::Transparent);
}

ScratchPaper::ScratchPaper(forms::Application &app, AppState &state, PaperReturn opener,
                           std::string name)
    : Form(app, std::move(name))
    , lblTitle(add<forms::Label>("lblTitle"))
    , m_state(state)
    , m_opener(std::move(opener))
    , m_padKeys(*this)
{
    setCaption(programCaption);
    setBackColor(paperTeal);
    setHelpContextId(helpTopic);
}

forms::Picture ScratchPaper::picture(const char *file) const
{
    return forms::Picture {platform::joinPath(m_state.programDir, file)};
}

void ScratchPaper::placeArrow(forms::Button &arrow, int left, int top, int width, const char *file)
{
    arrow.move(left, top, width, 615);
    arrow.setPicture(picture(file));
}

void ScratchPaper::setUpKeys(const Keys &keys)
{
    m_keys.emplace(keys);

    // The pad: 7 8 9 / 4 5 6 / 1 2 3 / 0, as on a calculator.
    const int keyLeft[] = {5760, 6480, 7200};
    for (int d = 0; d <= 9; ++d) {
        const int left = d == 0 ? keyLeft[0] : keyLeft[(d - 1) % 3];
        const int top = d == 0 ? 3960 : 3240 - 720 * ((d - 1) / 3);
        forms::Button &key = keys.cmdNum.add(d);
        placeButton(key, left, top, 615, 615, std::to_string(d), 18);
        key.onClick = [this, d] { digitKey(d); };
    }
    placeButton(keys.cmdClear, 6480, 3960, 1335, 615, "消す", 13.5);
    placeButton(keys.cmdCopy, 5760, 4920, 2055, 615, "答えをコピー", 13.5);
    placeButton(keys.cmdCancel, 7920, 6240, 1455, 615, "やめる", 13.5);
    placeButton(keys.cmdHelp, 8400, 1800, 615, 615, "？", 13.5);

    keys.cmdClear.onClick = [this] { clearWork(); };
    keys.cmdCopy.onClick = [this] { copyAnswer(); };
    keys.cmdCancel.onClick = [this] { cancel(); };
    keys.cmdHelp.onClick = [this] {
        setHelpContextId(helpTopic);
        sendKey(forms::Key::F1);
    };
    keys.cmdForward.onClick = [this] { forward(); };
    keys.cmdBack.onClick = [this] { back(); };

    // The keyboard: Enter copies the answer, the arrows move the cursor as
    // the hands and the row arrows do.
    using forms::Key;
    m_padKeys.bind(Key::Enter, {&keys.cmdCopy});
    m_padKeys.bind({Key::Backspace, Key::Delete}, {&keys.cmdClear});
    m_padKeys.bind(Key::Escape, {&keys.cmdCancel});
    m_padKeys.bind(Key::Left, {&keys.cmdForward});
    m_padKeys.bind(Key::Right, {&keys.cmdBack});
    m_padKeys.bind(Key::Up, {keys.cmdUp});
    m_padKeys.bind(Key::Down, {keys.cmdDown});
}

void ScratchPaper::writeNumber(forms::ControlArray<forms::Label> &row, const std::string &number,
                               int cells)
{
    // The pad writes numbers in ASCII digits, one byte a digit; the problem
    // screen offers the paper only for numbers that fit the rows.
    const int n = static_cast<int>(number.size());
    for (int c = 0; c < n && c < cells; ++c) {
        row(c).setCaption(number.substr(static_cast<std::size_t>(n - 1 - c), 1));
    }
}

std::string ScratchPaper::readNumber(const forms::ControlArray<forms::Label> &row, int cells)
{
    std::string number;
    for (int c = cells - 1; c >= 0; --c) {
        number += row(c).caption();
    }
    return number;
}

void ScratchPaper::digitKey(int i)
{
    const std::string digit = m_keys->cmdNum(i).caption();
    writeDigit(digit);
    playSound(digit + ".wav");
    m_keys->cmdClear.setEnabled(true);
    for (forms::Button *arrow :
         {&m_keys->cmdForward, &m_keys->cmdBack, m_keys->cmdUp, m_keys->cmdDown}) {
        if (arrow) {
            arrow->setVisible(true);
            arrow->setEnabled(true);
        }
    }
    afterDigit();
}

bool ScratchPaper::problemStillOpen() const
{
    // The problem screen's clock runs on while it is hidden; when the time
    // runs out it goes to grading and unloads itself, and the paper must not
    // reach into it after that.
    const forms::Form *form = app().findForm(m_opener.openerId);
    return form && form->isLoaded();
}

void ScratchPaper::copyAnswer()
{
    if (problemStillOpen()) {
        copyInto(m_opener);
        // The expression now carries its answer; there is nothing left to
        // work out on paper.
        m_opener.answerCopied();
    }
    returnToProblem();
}

void ScratchPaper::cancel()
{
    if (mayLoseWork()
        && msgBox("答えはコピーされません。\r\nいいですか？", forms::MsgButtons::YesNo,
                  messageTitle)
            != forms::MsgAnswer::Yes) {
        return;
    }
    returnToProblem();
}

void ScratchPaper::returnToProblem()
{
    if (problemStillOpen()) {
        m_opener.show();
    }
    unload();
}

bool ScratchPaper::onKey(forms::Key key)
{
    return m_padKeys.press(key);
}

bool ScratchPaper::onCloseRequest()
{
    // The close box acts as "やめる", question included; a paper without
    // one may still be asked by the system, and that is "やめる" too.
    cancel();
    return false;
}

} // namespace drill
