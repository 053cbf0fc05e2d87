// Progress written into the live save as the board's submissions leave it, without a board.
#pragma once

#include <string>
#include <vector>

#include "data/Arrangement.h"

// The order entered in the history with the endings that it reached, and those endings selected.
void RecordSubmission(const std::string& level_id, int rows, const Arrangement& order,
                      const std::vector<std::string>& endings);
// Every recorded way through the letter, the best last so that it is what stays selected.
void RecordEveryWay(const std::string& level_id, int rows);
