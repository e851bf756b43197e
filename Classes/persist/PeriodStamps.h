#pragma once

/// The UTC date stamps that the per-period best scores of "User" are kept
/// under: a new stamp starts a new day, week or month.
struct PeriodStamps {
  int day = 0;  ///< day of the year, 0..365
  int week = 0;  ///< (day of year - weekday, Sunday 0) / 7 + 1, rounded towards zero
  int month = 0;  ///< 1..12

  /// The stamps of the UTC date at `secondsSince1970`.
  static PeriodStamps at(long secondsSince1970);
};
