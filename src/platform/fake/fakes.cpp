/*
 * Fakes of the platform services for tests. Dialogs answer from a queue of replies, and one with
 * no matching reply throws Unanswered, so a test stops at the unexpected prompt. Sounds record
 * their plays, and monitors derive the system metrics from a list of rectangles. Storage keeps
 * bytes in memory behind a queue of writes, and user files map names to text.
 */
#include "platform/fake/fakes.h"

#include <algorithm>

namespace tabrino {

// Records the call before checking the queue, so a test can read the last text even after a throw.
Answer FakeDialogs::message(const std::string& text, const std::string& title, Buttons b, Icon i) {
    ++messages;
    lastText = text;
    lastTitle = title;
    lastButtons = b;
    lastIcon = i;
    // A queued input reply at the front also counts as unanswered.
    if (queue.empty() || queue.front().isInput) throw Unanswered("unanswered message box \"" + text + "\"");
    Reply r = queue.front();
    queue.pop_front();
    // The reply must suit the buttons: an OK box takes only Ok, and a yes/no box refuses Ok.
    if (b == Buttons::Ok && r.answer != Answer::Ok)
        throw Unanswered("message box \"" + text + "\" has only OK, but the answer queued was yes/no");
    if (b == Buttons::YesNo && r.answer == Answer::Ok)
        throw Unanswered("message box \"" + text + "\" asks yes or no, but the answer queued was ok");
    return r.answer;
}

std::string FakeDialogs::input(const std::string& prompt, const std::string& title, const std::string&) {
    ++inputs;
    lastPrompt = prompt;
    lastInputTitle = title;
    if (queue.empty() || !queue.front().isInput) throw Unanswered("unanswered input box \"" + prompt + "\"");
    Reply r = queue.front();
    queue.pop_front();
    // A cancelled reply gives an empty string; the default text is ignored.
    return r.cancel ? std::string() : r.text;
}

bool FakeSounds::open(int player, const std::string& file) {
    // Files listed in failing refuse to open; opening a player again replaces its file.
    if (std::find(failing.begin(), failing.end(), file) != failing.end()) return false;
    files[player] = file;
    return true;
}

void FakeSounds::play(int player) {
    auto it = files.find(player);
    if (it == files.end()) return;  // never opened: silent
    // Counts plays per file and logs them in order.
    ++plays[it->second];
    log.push_back(it->second);
}

std::int32_t FakeMonitors::systemMetric(int index) {
    // noMultiMonitor makes every metric 0.
    if (noMultiMonitor) return 0;
    if (index == SM_CMONITORS) return static_cast<std::int32_t>(monitors.size());
    if (monitors.empty()) return 0;
    // The virtual screen is the box around all monitors: (0,0,1920,1080) and (1920,0,3200,1024)
    // give x 0, width 3200 and height 1080.
    PixelRect box = monitors[0].rect;
    for (const Monitor& m : monitors) {
        box.left = std::min(box.left, m.rect.left);
        box.top = std::min(box.top, m.rect.top);
        box.right = std::max(box.right, m.rect.right);
        box.bottom = std::max(box.bottom, m.rect.bottom);
    }
    switch (index) {
        case SM_XVIRTUALSCREEN: return box.left;
        case SM_YVIRTUALSCREEN: return box.top;
        case SM_CXVIRTUALSCREEN: return box.right - box.left;
        case SM_CYVIRTUALSCREEN: return box.bottom - box.top;
        default: return 0;
    }
}

std::optional<std::uint32_t> FakeMonitors::monitorFromRect(const PixelRect& r, std::uint32_t) {
    if (noMonitorFromRect) return std::nullopt;
    if (noMultiMonitor) return 0u;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const PixelRect& m = monitors[i].rect;
        // Strict overlap: a rectangle that only touches a monitor's edge does not match it. No
        // match gives 0.
        if (r.left < m.right && r.right > m.left && r.top < m.bottom && r.bottom > m.top) return handleOf(i);
    }
    return 0u;
}

bool FakeMonitors::monitorInfo(std::uint32_t handle, MonitorInfo& info) {
    std::size_t i = handle - handleOf(0);
    // The handleOf(0) check rejects any handle below the first, for which the unsigned subtraction
    // above would wrap.
    if (handle < handleOf(0) || i >= monitors.size()) return false;
    info.monitor = monitors[i].rect;
    // The work area is the whole monitor, and the flag is 1 only for the primary.
    info.work = monitors[i].rect;
    info.flags = monitors[i].primary ? 1u : 0u;
    return true;
}

std::int32_t FakeMonitors::screenWidthTwips() {
    for (const Monitor& m : monitors)
        if (m.primary) return (m.rect.right - m.rect.left) * 15;
    return fallbackWidthPx * 15;
}

std::int32_t FakeMonitors::screenHeightTwips() {
    for (const Monitor& m : monitors)
        if (m.primary) return (m.rect.bottom - m.rect.top) * 15;
    return fallbackHeightPx * 15;
}

RecordStorage::Read FakeStorage::read(std::string& out) {
    // Unreadable wins over foreign, and foreign over missing.
    if (unreadable) return Read::Failed;
    if (foreign) return Read::Foreign;
    if (!exists) return Read::None;
    out = bytes;
    return Read::Ok;
}

void FakeStorage::reset(const std::string& b) {
    ++writes;
    waiting_.push_back({true, b});
    catchUp();
}

void FakeStorage::append(const std::string& b) {
    ++writes;
    waiting_.push_back({false, b});
    catchUp();
}

void FakeStorage::catchUp() {
    while (!waiting_.empty()) {
        const Write& w = waiting_.front();
        // A write waits, in order, while storage is unwritable or an append finds no file; it is
        // applied on a later catchUp once that clears.
        if (unwritable || (!w.replace && !exists)) {
            failed_ = true;
            return;
        }
        if (w.replace) {
            bytes = w.bytes;
            exists = true;
        } else {
            bytes += w.bytes;
        }
        waiting_.pop_front();
        // A write that succeeds clears a failure already taken by takeFailure; one not yet taken
        // stays to be reported.
        if (failureTaken_) failed_ = failureTaken_ = false;
    }
}

std::string FakeStorage::keepAside(const std::string& label, const std::string& stamp) {
    // Queued writes land first. With nothing there, and the storage neither unreadable nor
    // foreign, there is no name; otherwise the bytes are kept under the name and the storage is
    // left empty.
    catchUp();
    if (!exists && !unreadable && !foreign) return {};
    std::string name = "partido-" + label + "-" + stamp + ".registro";
    keptAside[name] = bytes;
    exists = false;
    unreadable = false;
    foreign = false;
    bytes.clear();
    return name;
}

std::string FakeStorage::takeFailure() {
    // Each failure is reported once; another comes only after a write clears it and a later one
    // fails.
    if (!failed_ || failureTaken_) return {};
    failureTaken_ = true;
    return "no hay permiso para escribir allí";
}

std::string FakeUserFiles::chooseToOpen(const std::string& title, const std::string&) {
    ++dialogs;
    // Choices are answered in order; none left throws.
    if (choices.empty()) throw Unanswered("unanswered file dialog \"" + title + "\"");
    std::string pick = choices.front();
    choices.pop_front();
    return pick;
}

bool FakeUserFiles::read(const std::string& path, std::string& bytes, std::string& why) {
    auto it = files.find(path);
    if (it == files.end()) {
        // why is set only on failure.
        why = "no existe";
        return false;
    }
    bytes = it->second;
    return true;
}

bool FakeUserFiles::readKept(const std::string& name, std::string& bytes) {
    auto it = kept.find(name);
    if (it == kept.end()) return false;
    bytes = it->second;
    return true;
}

bool FakeUserFiles::writeKept(const std::string& name, const std::string& bytes, std::string& why) {
    // unwritable refuses every kept write with a reason.
    if (unwritable) {
        why = "no hay permiso para escribir allí";
        return false;
    }
    kept[name] = bytes;
    return true;
}

}  // namespace tabrino
