/*
 * Runs the match program: the constructor gathers name faults from the window designs and from
 * wiring, win() creates windows on first touch, and unload() retires them to a graveyard. Pointer
 * input is hit-tested into fire(), which looks up a handler by window, element and event and runs
 * it through dispatch(). dispatch() tracks nesting depth, and once the outermost handler returns
 * it settles the listeners, frees retired windows and runs any ticks that fell due. As a result a
 * timer tick never runs inside another handler. effects_ counts every noticeable change so callers
 * can compare it before and after an action.
 */
#include "app/program.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace tabrino {

const char* cueFile(Cue c) {
    switch (c) {
        case Cue::Timbre: return "timbre.wav";
        case Cue::Clin: return "clin.wav";
        case Cue::Final: return "final.wav";
        case Cue::Aviso: return "aviso.wav";
        case Cue::Bip: return "bip.wav";
    }
    return "";
}

namespace {

// These names are the suffixes handle() matches in handler names and the event words in dispatch's
// error reports.
const char* eventName(Event ev) {
    switch (ev) {
        case Event::Click: return "Click";
        case Event::DblClick: return "DblClick";
        case Event::Change: return "Change";
        case Event::LostFocus: return "LostFocus";
    }
    return "?";
}

const char* eventName(WindowEvent ev) {
    switch (ev) {
        case WindowEvent::Load: return "Load";
        case WindowEvent::Resize: return "Resize";
        case WindowEvent::Unload: return "Unload";
    }
    return "?";
}

// A lasting empty name, passed by reference as the "no element" of window events, timers and
// window-only name checks.
const std::string kNoElement;

}  // namespace

Program::Program(Services services, const Blueprint& blueprint)
    : svc(services),
      timer1("Timer1", services.clock, /*keepsPhase=*/true),
      timer2("Timer2", services.clock),
      timer3("Timer3", services.clock),
      entryTimer("entryTimer", services.clock),
      pairingTimer("pairingTimer", services.clock),
      blueprint_(blueprint) {
    // The designs are checked before wire() runs, and wired_ is still false, so these faults queue
    // in nameFaults_ together with any that wiring meets.
    for (const std::string& name : windowNames())
        for (std::string& fault : designFaults(*blueprint_.design(name))) nameFaults_.push_back(std::move(fault));
    blueprint_.wire(*this);
    wired_ = true;
    // Queued faults stay in nameFaults_ after printing, so a later setStrict(true) still throws
    // them.
    if (!strict_)
        for (const std::string& fault : nameFaults_) std::cerr << "tabrino: " << fault << '\n';
}

// setStrict(true) joins the queued faults with "; " (faults A and B give "A; B") and clears the
// queue before throwing, so a second call does not throw them again.
void Program::setStrict(bool s) {
    strict_ = s;
    if (!s || nameFaults_.empty()) return;
    std::string all;
    for (const std::string& fault : nameFaults_) all += (all.empty() ? "" : "; ") + fault;
    nameFaults_.clear();
    throw std::logic_error(all);
}

void Program::knowDesign(const WindowDesign& d) { extraDesigns_[d.name] = &d; }

// Before wiring ends a fault is only queued; afterwards it throws in strict mode or is printed.
void Program::nameFault(std::string what) {
    if (!wired_) {
        nameFaults_.push_back(std::move(what));
        return;
    }
    if (strict_) throw std::logic_error(what);
    std::cerr << "tabrino: " << what << '\n';
}

void Program::checkName(const std::string& window, const std::string& element) {
    auto extra = extraDesigns_.find(window);
    // A design given by knowDesign takes precedence over the blueprint's design of the same name.
    const WindowDesign* d = extra != extraDesigns_.end() ? extra->second : blueprint_.design(window);
    if (!d) return nameFault("a handler is registered on " + window + ", which is no window");
    if (element.empty()) return;
    for (const ElementDesign& e : d->elements)
        if (e.name == element) return;
    nameFault("a handler is registered on " + window + "." + element + ", which " + window + " does not have");
}

Program::~Program() = default;

// Form_Load may end the program, and then Form1 is never shown.
void Program::start() {
    form1();  // its load runs Form_Load
    if (exited_) return;
    form1().show();
}

void Program::exit() {
    if (exited_) return;
    exited_ = true;
    // Timers stop before windows hide and listeners hear, so no tick can follow the exit.
    timer1.setEnabled(false);
    timer2.setEnabled(false);
    timer3.setEnabled(false);
    entryTimer.setEnabled(false);
    pairingTimer.setEnabled(false);
    for (auto& [name, w] : windows_) w->hide();
    // Listeners are told from a copy, since one may add or remove listeners while being told.
    auto ls = listeners_;
    for (ProgramListener* l : ls) l->programExited();
    svc.process.quit();
}

// Throws out_of_range for a name with no design.
Window& Program::win(const std::string& name) {
    auto it = windows_.find(name);
    if (it != windows_.end()) return *it->second;
    const WindowDesign* d = blueprint_.design(name);
    if (!d) throw std::out_of_range("no window " + name);
    auto w = std::make_unique<Window>(*d, this);
    Window& ref = *w;
    windows_[name] = std::move(w);
    ++effects_;
    auto ls = listeners_;
    // Listeners hear of the window before its Load handler runs, so whatever the load changes
    // reaches a window they already know.
    for (ProgramListener* l : ls) l->windowCreated(ref);
    fireWindow(ref, WindowEvent::Load);
    return ref;
}

Window* Program::existing(const std::string& name) const {
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->second.get();
}

void Program::unload(const std::string& name) {
    if (name == "Form1") {
        // Closing the operator window ends the program and every window.
        if (Window* f = existing(name)) fireWindow(*f, WindowEvent::Unload);
        exit();
        return;
    }
    auto it = windows_.find(name);
    if (it == windows_.end()) return;
    // The unload counts as an effect even when its handler unloads the window itself.
    ++effects_;
    Window& w = *it->second;
    fireWindow(w, WindowEvent::Unload);
    it = windows_.find(name);  // the unload handler may have unloaded it already
    if (it == windows_.end()) return;
    if (name == "minuto") timer3.setEnabled(false);  // the countdown dies with its window
    // Focus is cleared so it never points into a window that is about to be freed.
    if (focus_ && &focus_->window() == &w) focus_ = nullptr;
    w.hide();
    auto ls = listeners_;
    for (ProgramListener* l : ls) l->windowDestroyed(w);
    graveyard_.push_back(std::move(it->second));
    windows_.erase(it);
    // Inside a handler the window stays in the graveyard until dispatch returns at the outermost
    // level.
    if (depth_ == 0) collectGarbage();
}

// Windows come in the map's name order, not in creation order.
std::vector<Window*> Program::windows() const {
    std::vector<Window*> out;
    for (const auto& [n, w] : windows_) out.push_back(w.get());
    return out;
}

void Program::on(const std::string& window, const std::string& element, Event ev, Handler h) {
    checkName(window, element);
    // A second registration for the same window, element and event replaces the first.
    handlers_[{window, element, static_cast<int>(ev)}] = std::move(h);
}

void Program::handle(const std::string& window, const std::string& handlerName, Handler h) {
    // The name is split at its last underscore: "tiempolocal_DblClick" gives element "tiempolocal"
    // and event "DblClick", while a name with no underscore gives an empty event, which matches
    // nothing.
    const auto cut = handlerName.rfind('_');
    const std::string event = cut == std::string::npos ? "" : handlerName.substr(cut + 1);
    for (Event ev : {Event::Click, Event::DblClick, Event::Change, Event::LostFocus})
        if (event == eventName(ev)) return on(window, handlerName.substr(0, cut), ev, std::move(h));
    nameFault("a handler named " + handlerName + " on " + window + " names no event");
}

void Program::onWindow(const std::string& window, WindowEvent ev, Handler h) {
    checkName(window, kNoElement);
    windowHandlers_[{window, static_cast<int>(ev)}] = std::move(h);
}

void Program::onTimer(const std::string& timer, Handler h) {
    if (!this->timer(timer)) nameFault("a handler is registered on " + timer + ", which is no timer");
    // After a reported fault the handler is still stored, but tickNow looks up only real timers'
    // names.
    timerHandlers_[timer] = std::move(h);
}

void Program::clickAt(Window& w, float x, float y) {
    if (exited_ || !w.shown()) return;
    Element* e = w.hitTest(x, y);
    if (!e || !e->effectivelyEnabled()) return;
    switch (e->kind()) {
        // Check boxes toggle, option buttons select, and text boxes, combo boxes and frames take
        // the click without running a Click handler.
        case Kind::CheckBox: e->setChecked(!e->checked()); break;
        case Kind::OptionButton: e->setChecked(true); break;
        case Kind::ComboBox:
        case Kind::TextBox:
        case Kind::Frame: break;
        default: fire(*e, Event::Click); break;
    }
}

void Program::takeDoubleClickAsOneClick(const std::string& window, const std::string& element) {
    checkName(window, element);
    oneClickOnDouble_.insert({window, element});
}

Program::SecondClick Program::secondClickFor(const Element& e) const {
    // Only labels and pictures tell a double click apart; any other kind takes its second press as
    // a click.
    if (e.kind() != Kind::Label && e.kind() != Kind::Picture) return SecondClick::Click;
    const std::string& window = e.window().name();
    if (handlers_.count({window, e.name(), static_cast<int>(Event::DblClick)})) return SecondClick::DblClick;
    if (oneClickOnDouble_.count({window, e.name()})) return SecondClick::Nothing;
    // Without a double-click action a quick second click is a click like the
    // first: the operator counting fouls fast must not lose every other one.
    return SecondClick::Click;
}

void Program::dblClickAt(Window& w, float x, float y) {
    if (exited_ || !w.shown()) return;
    // The first click may close the window and free it: its name is kept
    // here, the window itself is only compared, never read, afterwards.
    const std::string name = w.name();
    Element* e = w.hitTest(x, y);
    if (!e || !e->effectivelyEnabled()) return;
    // This is decided before the first click, because after it the element may belong to a window
    // that dispatch has freed; the check below makes sure that w is still the live window of that
    // name before e is used.
    const bool dblClick = secondClickFor(*e) == SecondClick::DblClick;
    clickAt(w, x, y);
    if (exited_ || existing(name) != &w) return;
    // The double click belongs to the element that took its first click.
    if (dblClick)
        fire(*e, Event::DblClick);
    else
        secondClickAt(w, x, y);
}

void Program::secondClickAt(Window& w, float x, float y) {
    if (exited_ || !w.shown()) return;
    Element* e = w.hitTest(x, y);
    if (!e || !e->effectivelyEnabled()) return;
    switch (secondClickFor(*e)) {
        case SecondClick::DblClick: fire(*e, Event::DblClick); break;
        case SecondClick::Click: clickAt(w, x, y); break;
        case SecondClick::Nothing: break;
    }
}

// There is no hit test here, so a covered element still runs its Click, and check boxes do not
// toggle.
void Program::press(Element& e) {
    if (exited_ || !e.window().shown() || !e.effectivelyVisible() || !e.effectivelyEnabled()) return;
    fire(e, Event::Click);
}

void Program::leave(Element& e) {
    // Focus is dropped before LostFocus runs so its handler may move the focus; the event fires
    // even for an element that did not have the focus.
    if (focus_ == &e) focus_ = nullptr;
    fire(e, Event::LostFocus);
}

OneSecondTimer* Program::timer(const std::string& name) {
    if (name == "Timer1") return &timer1;
    if (name == "Timer2") return &timer2;
    if (name == "Timer3") return &timer3;
    if (name == "entryTimer") return &entryTimer;
    if (name == "pairingTimer") return &pairingTimer;
    return nullptr;
}

void Program::runDueTimers() {
    // runningTimers_ stops the recursion through tickNow's dispatch, which calls back here when it
    // ends.
    if (depth_ > 0 || runningTimers_ || exited_) return;
    runningTimers_ = true;
    OneSecondTimer* order[] = {&timer1, &timer2, &timer3, &entryTimer, &pairingTimer};
    for (;;) {
        // Time is read again on every pass, since a slow handler can bring further ticks due.
        const std::int64_t now = svc.clock.nowMs();
        OneSecondTimer* next = nullptr;
        for (OneSecondTimer* t : order) {
            if (!t->isDue(now)) continue;
            // With a strict "<" a tie goes to the earlier timer in order: if Timer1 and Timer3 are
            // both due at 5000 ms, Timer1 ticks first.
            if (!next || *t->nextDueMs() < *next->nextDueMs()) next = t;
        }
        if (!next || exited_) break;
        next->takeTick();
        tickNow(*next);
    }
    runningTimers_ = false;
}

void Program::tickNow(OneSecondTimer& t) {
    if (!t.enabled() || exited_) return;
    auto it = timerHandlers_.find(t.name());
    if (it == timerHandlers_.end()) return;
    // The flag tells written() that the game clock's own tick is writing its digits, so the phase
    // is kept; it is reset on the way out of a throw too.
    bool game = &t == &timer1;
    if (game) inTimer1Tick_ = true;
    // The handler is copied, since it may re-register its own timer.
    Handler h = it->second;
    try {
        dispatch(h, {t.name(), kNoElement, "Timer"});
    } catch (...) {
        inTimer1Tick_ = false;
        throw;
    }
    if (game) inTimer1Tick_ = false;
}

void Program::play(Cue c) {
    ++effects_;
    // The cue's enum number is the player's index.
    int n = static_cast<int>(c);
    svc.sounds.play(n);
    svc.sounds.rewind(n);
}

Answer Program::ask(const std::string& text, const std::string& title, Buttons b, Icon i) {
    // Listeners settle before a dialog so that what the action changed so far is recorded while
    // the operator is deciding.
    settle();
    ++effects_;
    return svc.dialogs.message(text, title, b, i);
}

std::string Program::inputBox(const std::string& prompt, const std::string& title, const std::string& def) {
    settle();
    ++effects_;
    return svc.dialogs.input(prompt, title, def);
}

void Program::addListener(ProgramListener* l, Hearing when) {
    // upper_bound puts the new listener after every one with the same or an earlier Hearing: with
    // [Board, Show, Record], adding Show goes to index 2. The two vectors grow together.
    const auto at = std::upper_bound(hearing_.begin(), hearing_.end(), when);
    listeners_.insert(listeners_.begin() + (at - hearing_.begin()), l);
    hearing_.insert(at, when);
}

void Program::removeListener(ProgramListener* l) {
    // Every occurrence is removed; walking backwards keeps the indexes not yet visited valid
    // through each erase.
    for (std::size_t i = listeners_.size(); i-- > 0;) {
        if (listeners_[i] != l) continue;
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        hearing_.erase(hearing_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Program::settle() {
    auto ls = listeners_;
    for (ProgramListener* l : ls) l->settled(action_);
}

void Program::fire(Element& e, Event ev) {
    // quiet_ stops element events only; window events and ticks still run.
    if (exited_ || quiet_) return;
    auto it = handlers_.find({e.window().name(), e.name(), static_cast<int>(ev)});
    if (it == handlers_.end()) return;
    // The handler is copied because running it may replace the registration.
    Handler h = it->second;  // the handler may re-register or unload its window
    dispatch(h, {e.window().name(), e.name(), eventName(ev)});
}

void Program::fireWindow(Window& w, WindowEvent ev) {
    // Unlike fire(), this checks neither exited_ nor quiet_, so Form1's Unload still runs just
    // before exit().
    auto it = windowHandlers_.find({w.name(), static_cast<int>(ev)});
    if (it == windowHandlers_.end()) return;
    Handler h = it->second;
    dispatch(h, {w.name(), kNoElement, eventName(ev)});
}

void Program::written(Element& e, Property p, bool changed) {
    if (changed) ++effects_;
    if (changed && !listeners_.empty()) {
        for (ProgramListener* l : listeners_) l->elementChanged(e, p);
    }
    // Anything but the tick writing the game clock starts a fresh second.
    if (p == Property::Text && !inTimer1Tick_ && (e.name() == "a" || e.name() == "b") && e.window().name() == "Form1")
        timer1.dropPhase();
}

void Program::dispatch(const Handler& h, const Origin& from) {
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    };
    // The outermost handler names the action the record keeps.
    if (depth_ == 0) action_ = from.window + (from.element.empty() ? "" : "." + from.element) + "." + from.event;
    {
        // The guard restores depth_ even when a strict-mode exception leaves here.
        Depth guard(depth_);
        // A window the handler unloads waits in the graveyard until the
        // outermost handler returns, so `from` still names it here.
        auto where = [&] { return from.window + (from.element.empty() ? "" : "." + from.element) + " " + from.event; };
        try {
            h();
        } catch (const std::exception& ex) {
            if (strict_) throw;
            std::cerr << "tabrino: error in " << where() << ": " << ex.what() << '\n';
        } catch (...) {
            if (strict_) throw;
            std::cerr << "tabrino: error in " << where() << '\n';
        }
    }
    // At the outermost level the listeners settle first, then retired windows are freed, and last
    // the ticks that fell due during the handler run, each as its own outermost dispatch.
    if (depth_ == 0) {
        if (!exited_) settle();
        collectGarbage();
        runDueTimers();
    }
}

void Program::collectGarbage() { graveyard_.clear(); }

void Program::screensChanged() {
    if (exited_) return;
    // The name is static because Origin holds a reference to it for the whole dispatch.
    static const std::string desktop = "desktop";
    if (screensHandler_) dispatch(screensHandler_, {desktop, kNoElement, "screens changed"});
}

}  // namespace tabrino
