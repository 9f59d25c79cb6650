"""Dumps public holidays from the python3-holidays package, the reference
the shipped rule files are checked against.

Usage: holidayreference.py FIRST_YEAR LAST_YEAR CLASS[:key=value,...] ...
Prints one line per holiday: the argument as given, the ISO date and the
name, separated by tabs. CLASS is a class of the package (CA, England, SE);
the values None, True and False stand for themselves.
"""
import sys

import holidays


def parse_value(text):
    return {"None": None, "True": True, "False": False}.get(text, text)


def main(argv):
    first, last = int(argv[1]), int(argv[2])
    for country in argv[3:]:
        name, _, options = country.partition(":")
        kwargs = {}
        for option in filter(None, options.split(",")):
            key, _, value = option.partition("=")
            kwargs[key] = parse_value(value)
        calendar = getattr(holidays, name)(years=range(first, last + 1), **kwargs)
        for day, title in sorted(calendar.items()):
            print(f"{country}\t{day.isoformat()}\t{title}")


if __name__ == "__main__":
    main(sys.argv)
