#include "persist/AchievementRecord.h"

#include <algorithm>
#include <string>

#include "persist/sgpgz.h"

const char* const AchievementRecord::kKey = "Achievement";
const char* const AchievementRecord::kDefaultValue = "0|0|0|0|0|0|0|0|0|0|0|0";

std::vector<int> AchievementRecord::read() {
  std::string value;
  sgpgz::KobGetStringByDecipher(kKey, value);
  std::vector<int> counts(kFieldCount, 0);
  for (int field = 0; field < kFieldCount; ++field) {
    int count = 0;
    sgpgz::GetIntByString(value, field, count);
    // A count only grows from 0 and one at a time: a negative one could never
    // reach a medal, and one at the top of the range would overflow.
    counts[field] = count < 0 ? 0 : std::min(count, kMaxCount);
  }
  return counts;
}

bool AchievementRecord::store(const std::vector<int>& counts) {
  std::vector<std::string> fields;
  fields.reserve(counts.size());
  for (int count : counts) fields.push_back(std::to_string(count));
  std::string value = sgpgz::joinFields(fields);
  return sgpgz::KobPutStringByEncrypt(kKey, value);
}
