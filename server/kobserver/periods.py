"""The rank periods of a moment, numbered the way the client numbers its own best scores.

The client stamps its day, week and month bests with the UTC day of the year
(from 0), the week (day of year - weekday, Sunday = 0) / 7 + 1 with division
towards zero, and the month 1-12.  The server uses the same numbers, with the
year added so that last year's lists do not mix in.
"""

import time

DAY, WEEK, MONTH, TOTAL = "day", "week", "month", "total"
BY_TYPE = {1: DAY, 2: WEEK, 3: MONTH, 4: TOTAL}   # get_rank "type"


def week_number(day_of_year: int, weekday_from_sunday: int) -> int:
    return int((day_of_year - weekday_from_sunday) / 7) + 1    # int() truncates towards zero, as C does


def keys(now: float) -> dict:
    t = time.gmtime(now)
    day_of_year = t.tm_yday - 1            # Python counts from 1, C from 0
    weekday = (t.tm_wday + 1) % 7          # Python: Monday = 0; C: Sunday = 0
    return {
        DAY: f"{t.tm_year}-d{day_of_year}",
        WEEK: f"{t.tm_year}-w{week_number(day_of_year, weekday)}",
        MONTH: f"{t.tm_year}-m{t.tm_mon}",
        TOTAL: "all",
    }
