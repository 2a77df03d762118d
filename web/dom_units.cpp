/*
 * Stands between the program's controls and the page's elements: setters store the value and pass
 * it on, and most getters answer from the stored copy. Window sizes are the exception, asked of
 * the page each time. The list and folder boxes send their whole content whenever it changes.
 * Timers go the other way too: the page calls back with a number, which a shared map turns into
 * the living DomTimer.
 */
#include "web/dom_units.h"

#include <map>

#include "platform/host_file_system.h"
#include "web/page_bridge.h"

namespace vellumo::web {
namespace {

// Holds plain pointers without owning them; each timer adds itself when built and removes itself
// when destroyed.
std::map<int, DomTimer*>& Timers() {
  static std::map<int, DomTimer*> timers;
  return timers;
}

std::string ByLine(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += '\n';
    joined += text;
  }
  return joined;
}

}  // namespace

// Writes all three values without comparing, because the setters skip a value equal to the stored
// one and the page would otherwise never get the first.
DomUnit::DomUnit(const char* id, const Rect& rect, std::string_view caption, bool visible)
    : id_(id), rect_(rect), caption_(caption), visible_(visible) {
  SetUnitRect(id_, rect_.left, rect_.top, rect_.width, rect_.height);
  SetUnitCaption(id_, caption_);
  SetUnitVisible(id_, visible_);
}

// What did not change is not written again: the play clock sets its captions ten times a second,
// and each write would have the page laid out anew.
void DomUnit::setRect(const Rect& rect) {
  if (rect == rect_) return;
  rect_ = rect;
  SetUnitRect(id_, rect.left, rect.top, rect.width, rect.height);
}

void DomUnit::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  SetUnitVisible(id_, visible);
}

void DomUnit::setCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  SetUnitCaption(id_, caption);
}

DomWindow::DomWindow(const char* id, std::string_view caption) : id_(id), caption_(caption) {
  SetUnitCaption(id_, caption_);
}

void DomWindow::setCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  SetUnitCaption(id_, caption);
}

Rect DomWindow::outerRect() const {
  const Size client = clientSize();
  return {0, 0, client.width, client.height};
}

Size DomWindow::clientSize() const {
  return {WindowWidth(id_), WindowHeight(id_)};
}

// Numbers start at 1 and are not used again, so a late firing of a destroyed timer cannot reach a
// newer one.
DomTimer::DomTimer() {
  static int lastId = 0;
  id_ = ++lastId;
  Timers()[id_] = this;
}

DomTimer::~DomTimer() {
  SetTimerInterval(id_, 0);
  Timers().erase(id_);
}

void DomTimer::setInterval(int ms) {
  // A negative interval counts as 0, which stops the timer.
  ms = std::max(ms, 0);
  // An armed timer keeps its countdown when armed again at the same pace.
  if (ms == interval_) return;
  interval_ = ms;
  SetTimerInterval(id_, ms);
}

void DomTimer::Fire(int id) {
  const auto found = Timers().find(id);
  if (found == Timers().end() || found->second->interval_ == 0) return;
  if (found->second->tick_) found->second->tick_();
}

void DomListBox::clear() {
  items_.clear();
  selected_ = -1;
  Show();
}

void DomListBox::addItem(std::string_view text) {
  items_.emplace_back(text);
  Show();
}

std::string DomListBox::selectedText() const {
  return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)] : std::string();
}

// Selects the first entry with this text but does not call chosen_, unlike Choose; with no match
// the old selection stays.
bool DomListBox::selectItem(std::string_view text) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] != text) continue;
    selected_ = static_cast<int>(i);
    Show();
    return true;
  }
  return false;
}

bool DomListBox::Choose(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return false;
  selected_ = index;
  Show();
  if (chosen_) chosen_();
  return true;
}

void DomListBox::Show() const {
  ShowListItems(id_, ByLine(items_), selected_);
}

void DomFolderBox::setFolder(std::string_view folder) {
  folder_ = folder;
  Show();
}

// Lists the subfolders anew at each call, so nothing here goes stale.
void DomFolderBox::Show() const {
  ShowFolders(folder_, ByLine(ListSubfolders(ResolveHostPath(folder_))));
}

void DomPictureBox::setRect(const Rect& rect) {
  rect_ = rect;
  SetUnitRect(id_, rect.left, rect.top, rect.width, rect.height);
}

void DomPictureBox::setVisible(bool visible) {
  visible_ = visible;
  SetUnitVisible(id_, visible);
}

void DomPictureBox::keepFootClear(int pixels) {
  SetUnitFootClear(id_, pixels);
}

void DomPictureBox::showPicture(std::string jpegBytes) {
  ShowPicture(id_, jpegBytes);
}

}  // namespace vellumo::web
