// Cuts a list into pages of equal length, and knows which of them is shown.
#pragma once

class Pager {
 public:
  explicit Pager(int per_page) : per_page_(per_page) {}

  // A list of this many items, open at its first page.
  void Reset(int item_count) {
    item_count_ = item_count;
    page_ = 0;
  }

  int ItemCount() const { return item_count_; }
  int PerPage() const { return per_page_; }
  int PageCount() const { return (item_count_ + per_page_ - 1) / per_page_; }
  int Page() const { return page_; }
  // The index of the shown page's first item.
  int First() const { return page_ * per_page_; }
  bool Has(int index) const { return index >= 0 && index < item_count_; }

  bool CanTurn(int pages) const { return page_ + pages >= 0 && page_ + pages < PageCount(); }
  // Both answer whether another page is shown now.
  bool Turn(int pages) {
    if (pages == 0 || !CanTurn(pages)) return false;
    page_ += pages;
    return true;
  }
  bool TurnTo(int index) { return Has(index) && Turn(index / per_page_ - page_); }

 private:
  int per_page_;
  int item_count_ = 0;
  int page_ = 0;
};
