#include "framework/Const.h"

const std::map<std::string, int, std::less<>>& CONST::RANK_CD_TIME() {
  static const std::map<std::string, int, std::less<>> seconds_by_rank = {
      {"S", 5}, {"A", 5}, {"B", 5}, {"C", 5}, {"D", 5}, {"E", 5}, {"?", 5}, {"Z", 5}, {"Bad", 5},
  };
  return seconds_by_rank;
}
