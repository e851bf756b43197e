#include "persist/PeriodStamps.h"

#include <ctime>

PeriodStamps PeriodStamps::at(long secondsSince1970) {
  const std::time_t seconds = static_cast<std::time_t>(secondsSince1970);
  std::tm date{};
  gmtime_r(&seconds, &date);
  PeriodStamps stamps;
  stamps.day = date.tm_yday;
  // Division towards zero on purpose: a year starting late in the week has a
  // negative numerator on its first days, which still land in week 1.
  stamps.week = (date.tm_yday - date.tm_wday) / 7 + 1;
  stamps.month = date.tm_mon + 1;
  return stamps;
}
