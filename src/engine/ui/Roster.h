// The list of all components of one kind, for per-frame work that should not have to search the tree.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A base of T. An object is listed, in no particular order, from its construction to its destruction, whether or not it
// is in the scene.
template <class T>
class Roster {
 public:
  // `visit` may make and destroy members; it then may miss some.
  template <class Visitor>
  static void ForEach(const Visitor& visit) {
    for (size_t i = 0; i < Members().size(); ++i) visit(static_cast<T&>(*Members()[i]));
  }

 protected:
  Roster() : index_(Members().size()) { Members().push_back(this); }
  Roster(const Roster&) : Roster() {}
  Roster& operator=(const Roster&) = delete;
  ~Roster() {
    Roster* last = Members().back();
    last->index_ = index_;
    Members()[index_] = last;
    Members().pop_back();
  }

 private:
  // Never freed, since a template kept in a static may outlive any other static.
  static std::vector<Roster*>& Members() {
    static auto* members = new std::vector<Roster*>;
    return *members;
  }

  size_t index_;
};

}  // namespace engine
