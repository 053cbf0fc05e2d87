// Collects elements and their name and type tables into one save stream.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "save/format/Bytes.h"
#include "save/format/Element.h"

namespace save_format {

class StreamWriter {
 public:
  StreamWriter();

  // Starts an element. An empty name or type is the absent one.
  void Header(Kind kind, std::string_view name, std::string_view type = {});
  void Type(std::string_view type) { body_.Compact(types_.IndexOf(type)); }
  ByteWriter& Body() { return body_; }

  // Starts a record, list, dictionary or array and gives it the next reference id. With an `identity` that was met
  // before, it writes a reference instead and answers false: the body must then be left out.
  bool Open(Kind kind, std::string_view name, std::string_view type, const void* identity = nullptr);

  // Once only.
  Bytes Finish();

 private:
  class Table {
   public:
    int32_t IndexOf(std::string_view text);
    void Write(ByteWriter& out) const;

   private:
    struct Hash : std::hash<std::string_view> {
      using is_transparent = void;
    };
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> indexes_;
    std::vector<std::string_view> texts_;
    int32_t absent_index_ = -1;  // asked for by nearly every element, so it bypasses the map
  };

  // Whether a value needs its id is known only once it is met again, so Finish splices the ids in.
  struct Sharable {
    size_t header_start;
    size_t header_end;
    int32_t id;
    bool shared = false;
  };

  Table names_;
  Table types_;
  ByteWriter body_;
  int32_t last_id_ = 0;
  std::vector<Sharable> sharables_;
  std::unordered_map<const void*, size_t> sharable_by_identity_;
};

}  // namespace save_format
