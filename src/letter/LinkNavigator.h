// The keyword links of a letter as the pad walks them: one link at a time is selected and shows its underlines.
#pragma once

#include <functional>
#include <string>
#include <vector>

class LineColumn;

class LinkNavigator {
 public:
  enum class Place { Above, Within, Below };

  // The rows of one link on one line.
  struct PadLink {
    std::string target;
    int line = 0;
    size_t first_row = 0;
    size_t rows = 0;
  };

  // How the screen sees its links. Without `scroll_to` the reading is a performance, where links off the page
  // cannot be reached.
  struct View {
    std::function<Place(const PadLink&)> place;
    // Brings the link to the upper edge of the band, or to the lower one.
    std::function<void(const PadLink&, bool to_upper_edge)> scroll_to = {};
    std::function<void()> on_select = {};
  };

  explicit LinkNavigator(const LineColumn& column) : column_(column) {}

  // From the rows that the lines have laid out. Nothing is selected.
  void Refresh();
  void Clear();

  void GotoPrevDictionaryItem(const View& view);
  void GotoNextDictionaryItem(const View& view);
  void SelectHyperlink(int index);
  void DeselectHyperlink(int index);
  void DeselectAllHyperlinks();
  // Drops the selection, hiding its underlines.
  void Drop();

  const std::vector<PadLink>& Links() const { return links_; }
  bool IsEmpty() const { return links_.empty(); }
  int Index() const { return hlc_index_; }
  const PadLink* Selected() const;

 private:
  void ShowUnderlines(int index, bool show) const;
  // Each answers whether it found one. Those beyond the screen scroll it into the band.
  bool SelectLastHyperlinkWithinScreen(const View& view) { return SelectWithin(view, true); }
  bool SelectFirstHyperlinkWithinScreen(const View& view) { return SelectWithin(view, false); }
  bool SelectLastHyperlinkAboveScreen(const View& view) { return SelectBeyond(view, true); }
  bool SelectFirstHyperlinkBelowScreen(const View& view) { return SelectBeyond(view, false); }
  bool SelectWithin(const View& view, bool last);
  bool SelectBeyond(const View& view, bool above);
  void MoveTo(int index);

  const LineColumn& column_;
  std::vector<PadLink> links_;
  int hlc_index_ = -1;
};
