#include "forms/application.h"

#include "platform/file_ops.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace forms {

// Raises the handler depth for as long as it lives; when the outermost
// handler ends, the forms unloaded meanwhile are destroyed.
class Application::Scope
{
public:
    explicit Scope(Application &app)
        : m_app(app)
    {
        ++m_app.m_depth;
    }
    ~Scope()
    {
        if (--m_app.m_depth == 0) {
            m_app.destroyUnloaded();
        }
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    Application &m_app;
};

Application::Application(Host &host, Clock &clock, Random &random)
    : m_host(host)
    , m_clock(clock)
    , m_random(random)
{ }

Application::~Application()
{
    m_ended = true;
    // Forms go before the maps they unregister from.
    m_forms.clear();
}

void Application::dispatch(const std::function<void()> &fn)
{
    Scope scope(*this);
    try {
        fn();
    } catch (const HandlerAbandoned &) {
        // The form of the handler has gone, or the program has ended.
    } catch (const std::exception &e) {
        // A fault in one handler must not take the program (and the child's
        // unsaved work) down with it.
        std::fprintf(stderr, "error in a handler: %s\n", e.what());
    }
}

void Application::loadForm(Form &form)
{
    form.m_state = Form::State::Loaded;
    for (const auto &c : form.controls()) {
        if (c->kind() == ControlKind::Timer) {
            timerChanged(static_cast<Timer &>(*c));
        }
    }
    dispatch([&] { form.onLoad(); });
}

void Application::show(Form &form)
{
    if (m_ended || form.m_state == Form::State::Unloaded) {
        return;
    }
    const std::uint64_t id = form.id();
    Scope scope(*this);
    if (form.m_state == Form::State::Created) {
        loadForm(form);
        // The load handler may have unloaded the form again.
        if (!findForm(id) || form.m_state != Form::State::Loaded || m_ended) {
            return;
        }
    }
    form.setVisibleFlag(true);
    if (m_activeFormId != id) {
        m_activeFormId = id;
        dispatch([&] { form.onActivate(); });
    }
}

void Application::hide(Form &form)
{
    form.setVisibleFlag(false);
    if (m_activeFormId == form.id()) {
        m_activeFormId = 0;
    }
}

void Application::unload(Form &form)
{
    if (form.m_state == Form::State::Unloaded) {
        return;
    }
    const bool wasLoaded = form.m_state == Form::State::Loaded;
    form.m_state = Form::State::Unloaded;
    for (const auto &c : form.controls()) {
        if (c->kind() == ControlKind::Timer) {
            timerChanged(static_cast<Timer &>(*c));
        }
    }
    hide(form);
    if (wasLoaded) {
        Scope scope(*this);
        try {
            form.onUnload();
        } catch (const HandlerAbandoned &) {
        }
    }
    notifyChanged();
    if (m_depth == 0) {
        destroyUnloaded();
    }
}

void Application::requestClose(Form &form)
{
    // A hidden form has no window to close (the problem screen behind a
    // scratch paper waits for the paper, which still refers to it).
    if (m_ended || !form.isLoaded() || !form.visible() || m_modalDepth > 0) {
        return;
    }
    const std::uint64_t id = form.id();
    dispatch([&] {
        if (form.onCloseRequest() && findForm(id)) {
            unload(form);
        }
    });
}

void Application::end()
{
    if (!m_ended) {
        m_ended = true;
        for (const auto &f : m_forms) {
            if (f->m_state != Form::State::Unloaded) {
                f->m_state = Form::State::Unloaded;
                f->setVisibleFlag(false);
                for (const auto &c : f->controls()) {
                    if (c->kind() == ControlKind::Timer) {
                        timerChanged(static_cast<Timer &>(*c));
                    }
                }
            }
        }
        m_activeFormId = 0;
        notifyChanged();
        m_host.quit();
    }
    if (m_depth == 0) {
        destroyUnloaded();
    }
    throw HandlerAbandoned {};
}

void Application::destroyUnloaded()
{
    bool destroyed = false;
    for (auto it = m_forms.begin(); it != m_forms.end();) {
        if ((*it)->m_state == Form::State::Unloaded) {
            std::unique_ptr<Form> gone = std::move(*it);
            it = m_forms.erase(it);
            gone.reset();
            destroyed = true;
        } else {
            ++it;
        }
    }
    if (destroyed) {
        // The last form going does not end the program: only end() does,
        // the path on which the program saves what it must.
        notifyChanged();
    }
}

std::vector<Form *> Application::forms() const
{
    std::vector<Form *> result;
    for (const auto &f : m_forms) {
        if (f->isLoaded()) {
            result.push_back(f.get());
        }
    }
    return result;
}

Form *Application::findForm(std::string_view name) const
{
    for (const auto &f : m_forms) {
        if (f->isLoaded() && f->name() == name) {
            return f.get();
        }
    }
    return nullptr;
}

Form *Application::findForm(std::uint64_t id) const
{
    for (const auto &f : m_forms) {
        if (f->id() == id) {
            return f.get();
        }
    }
    return nullptr;
}

Form *Application::activeForm() const
{
    Form *f = m_activeFormId ? findForm(m_activeFormId) : nullptr;
    return f && f->isLoaded() ? f : nullptr;
}

Control *Application::findControl(std::uint64_t id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

bool Application::acceptsInput(const Control &control) const
{
    const Form &form = control.form();
    return !m_ended && m_modalDepth == 0 && form.isLoaded() && form.visible() && control.isUsable();
}

bool Application::click(Control &control)
{
    if (!acceptsInput(control) || control.kind() == ControlKind::Timer) {
        return false;
    }
    const std::uint64_t id = control.id();
    dispatch([&] {
        control.clickEffect();
        if (control.kind() == ControlKind::Button || control.kind() == ControlKind::Option
            || control.kind() == ControlKind::TextBox || control.kind() == ControlKind::ComboBox
            || control.kind() == ControlKind::ListBox) {
            control.form().setActiveControl(&control);
        }
        if (findControl(id) && control.onClick) {
            auto handler = control.onClick; // the handler may destroy its control
            handler();
        }
    });
    return true;
}

bool Application::typeText(Control &control, std::string_view text)
{
    if (!acceptsInput(control)
        || (control.kind() != ControlKind::TextBox && control.kind() != ControlKind::ComboBox)) {
        return false;
    }
    auto *combo
        = control.kind() == ControlKind::ComboBox ? static_cast<ComboBox *>(&control) : nullptr;
    if (combo && !combo->typingAllowed()) {
        return false;
    }
    std::string value(text);
    if (control.kind() == ControlKind::TextBox) {
        const int limit = static_cast<TextBox &>(control).maxLength();
        if (limit > 0) {
            // The limit counts characters: cut after the limit-th UTF-8 sequence.
            int chars = 0;
            std::size_t i = 0;
            for (; i < value.size(); ++i) {
                if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80) {
                    if (chars == limit) {
                        break;
                    }
                    ++chars;
                }
            }
            value.resize(i);
        }
    }
    dispatch([&] {
        control.form().setActiveControl(&control);
        control.setText(value);
        if (combo) {
            combo->setListIndex(-1);
            for (int i = 0; i < combo->listCount(); ++i) {
                if (combo->list(i) == value) {
                    combo->setListIndex(i);
                    break;
                }
            }
        }
        if (control.onChange) {
            auto handler = control.onChange;
            handler();
        }
    });
    return true;
}

bool Application::selectItem(Control &control, int index)
{
    if (!acceptsInput(control)) {
        return false;
    }
    if (control.kind() == ControlKind::Grid) {
        auto &grid = static_cast<Grid &>(control);
        if (index < 0 || index >= grid.rows()) {
            return false;
        }
        return clickGridCell(grid, index, grid.fixedCols() < grid.cols() ? grid.fixedCols() : 0);
    }
    if (control.kind() != ControlKind::ListBox && control.kind() != ControlKind::ComboBox) {
        return false;
    }
    auto &list = static_cast<ListBox &>(control);
    if (index < 0 || index >= list.listCount()) {
        return false;
    }
    dispatch([&] {
        control.form().setActiveControl(&control);
        if (control.kind() == ControlKind::ComboBox) {
            static_cast<ComboBox &>(control).selectItem(index);
        } else {
            list.setListIndex(index);
        }
        if (control.onClick) {
            auto handler = control.onClick;
            handler();
        }
    });
    return true;
}

bool Application::clickGridCell(Grid &grid, int row, int col)
{
    if (!acceptsInput(grid) || row < 0 || row >= grid.rows() || col < 0 || col >= grid.cols()) {
        return false;
    }
    dispatch([&] {
        grid.setMouseCell(row, col);
        if (row >= grid.fixedRows()) {
            grid.setRow(row);
        }
        if (col >= grid.fixedCols()) {
            grid.setCol(col);
        }
        if (grid.onClick) {
            auto handler = grid.onClick;
            handler();
        }
    });
    return true;
}

bool Application::key(Form &form, Key key)
{
    if (m_ended || m_modalDepth > 0 || !form.isLoaded()) {
        return false;
    }
    bool used = true;
    dispatch([&] {
        if (form.onKey(key)) {
            return;
        }
        if (m_keyHandler) {
            auto handler = m_keyHandler;
            if (handler(form, key)) {
                return;
            }
        }
        switch (key) {
        case Key::F1: {
            const Control *active = form.activeControl();
            int topic = active && active->helpContextId() ? active->helpContextId()
                                                          : form.helpContextId();
            showHelp(topic);
            break;
        }
        case Key::Escape:
        case Key::Enter:
            // Enter on an option does what a click on it does (a name is
            // chosen), not what the screen's main button does.
            if (Control *active = form.activeControl(); key == Key::Enter && active
                && active->kind() == ControlKind::Option && active->isUsable()) {
                click(*active);
                return;
            }
            for (const auto &c : form.controls()) {
                if (c->kind() != ControlKind::Button || !c->isUsable()) {
                    continue;
                }
                const auto &button = static_cast<const Button &>(*c);
                if ((key == Key::Escape && button.isCancel())
                    || (key == Key::Enter && button.isDefault())) {
                    click(*c);
                    return;
                }
            }
            if (key == Key::Enter) {
                if (Control *active = form.activeControl();
                    active && active->kind() == ControlKind::Button) {
                    click(*active);
                }
            }
            break;
        case Key::Up:
        case Key::Left:
        case Key::Down:
        case Key::Right:
            used = moveInOptionGroup(form, key == Key::Down || key == Key::Right);
            break;
        default:
            used = false;
            break;
        }
    });
    return used;
}

bool Application::moveInOptionGroup(Form &form, bool forward)
{
    // The options of one frame (or of the form) are one group, as on every
    // desktop: the arrows choose the next or the previous, around the end.
    Control *active = form.activeControl();
    if (!active || active->kind() != ControlKind::Option) {
        return false;
    }
    std::vector<Control *> group;
    for (const auto &c : form.controls()) {
        if (c->kind() == ControlKind::Option && c->container() == active->container()
            && (c.get() == active || c->isUsable())) {
            group.push_back(c.get());
        }
    }
    const auto at = std::find(group.begin(), group.end(), active);
    if (group.size() < 2 || at == group.end()) {
        return true;
    }
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t i = at - group.begin();
    Control *next = group[static_cast<std::size_t>((i + (forward ? 1 : n - 1)) % n)];
    next->setFocus();
    click(*next);
    return true;
}

void Application::post(Form *form, const std::function<void()> &fn)
{
    const std::uint64_t id = form ? form->id() : 0;
    dispatch([&] {
        if (id == 0 || (findForm(id) && findForm(id)->isLoaded())) {
            fn();
        }
    });
}

void Application::doEvents()
{
    m_host.processEvents();
    runDueTimers();
}

void Application::registerControl(Control &control)
{
    m_controls[control.id()] = &control;
}

void Application::unregisterControl(Control &control)
{
    m_controls.erase(control.id());
}

// Timers register themselves from their own constructor and destructor, when
// the object is a whole Timer.
void Application::registerTimer(Timer &timer)
{
    m_timers.push_back(&timer);
}

void Application::unregisterTimer(Timer &timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), &timer), m_timers.end());
}

void Application::timerChanged(Timer &timer)
{
    const bool run = timer.enabled() && timer.interval() > 0 && timer.form().isLoaded() && !m_ended;
    timer.m_armed = run;
    if (run) {
        timer.m_dueMs = m_clock.nowMs() + timer.interval();
    }
    m_host.timersChanged();
}

std::optional<std::int64_t> Application::nextTimerDueMs() const
{
    std::optional<std::int64_t> due;
    for (const Timer *t : m_timers) {
        if (t->m_armed && !t->m_running && (!due || t->m_dueMs < *due)) {
            due = t->m_dueMs;
        }
    }
    return due;
}

void Application::runDueTimers()
{
    if (m_modalDepth > 0) {
        return;
    }
    // Each round fires the earliest due timer; a handler may create, stop or
    // destroy timers, so the list is looked at afresh every time.
    for (int guard = 0; guard < 100000 && !m_ended; ++guard) {
        const std::int64_t now = m_clock.nowMs();
        Timer *next = nullptr;
        for (Timer *t : m_timers) {
            if (t->m_armed && !t->m_running && t->m_dueMs <= now
                && (!next || t->m_dueMs < next->m_dueMs)) {
                next = t;
            }
        }
        if (!next) {
            return;
        }
        fireTimer(*next);
    }
}

void Application::fireTimer(Timer &timer)
{
    const std::uint64_t id = timer.id();
    const std::uint64_t generation = timer.m_generation;
    const std::int64_t due = timer.m_dueMs;
    const std::int64_t started = m_clock.nowMs();
    Scope scope(*this);
    timer.m_running = true;
    dispatch([&] {
        if (timer.onTimer) {
            auto handler = timer.onTimer;
            handler();
        }
    });
    // The depth held by the scope keeps the timer alive, but its form may
    // have asked for it to go: look it up again.
    Control *still = findControl(id);
    if (!still) {
        return;
    }
    timer.m_running = false;
    if (timer.m_armed && timer.m_generation == generation) {
        // Ticks that were already overdue when this one started are merged
        // into it; ticks missed while a long handler ran give one tick at
        // once, not a burst.
        const std::int64_t interval = timer.interval();
        std::int64_t next = due + interval;
        if (next <= started) {
            next += ((started - next) / interval + 1) * interval;
        }
        timer.m_dueMs = next;
    }
    m_host.timersChanged();
}

MsgAnswer Application::messageBox(std::string_view text, MsgButtons buttons,
                                  std::optional<std::string_view> title)
{
    std::string caption = title ? std::string(*title) : m_messageTitle;
    ++m_modalDepth;
    MsgAnswer answer = MsgAnswer::Ok;
    try {
        answer = m_host.messageBox(caption, text, buttons);
    } catch (...) {
        --m_modalDepth;
        throw;
    }
    --m_modalDepth;
    return answer;
}

void Application::playSound(std::string_view fileName, bool defaultSoundFallback)
{
    if (m_soundsMuted) {
        return;
    }
    m_host.playSound(platform::joinPath(m_resourceDir, fileName), defaultSoundFallback);
}

void Application::setSoundsMuted(bool muted)
{
    if (muted && !m_soundsMuted) {
        m_host.stopSound();
    }
    m_soundsMuted = muted;
}

void Application::showHelp(int topic)
{
    if (!m_helpFile.empty()) {
        m_host.showHelp(m_helpFile, topic);
    }
}

namespace {

// The finaliser of SplitMix64: every bit of the result depends on every bit
// of the value, and no two values give the same result.
std::uint64_t mixBits(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

void Application::randomize()
{
    const LocalDateTime t = m_clock.localNow();
    const std::uint64_t fromClock = static_cast<std::uint64_t>(m_clock.nowMs()) * 1000003u
        + static_cast<std::uint64_t>(((t.hour * 60 + t.minute) * 60 + t.second));
    // The clock alone would give the same seed to two seedings within one
    // millisecond (the menu draws a flight and then its picture), and the
    // second would replay the draws of the first. Each seed is mixed from
    // the clock and the seed before it, so a sequence once drawn from is
    // never started again in the run.
    m_seedChain = mixBits(m_seedChain + 0x9e3779b97f4a7c15ull + mixBits(fromClock));
    m_random.seed(m_seedChain);
}

void Application::notifyChanged()
{
    ++m_revision;
    m_host.changed();
}

} // namespace forms
