#!/usr/bin/python3
# Prints every sheet of a workbook as another reader (openpyxl) sees it: the sheet's name, its
# frozen cell and filter range, then each row as the cells' Python values, one per line.
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(f"== {sheet.title} freeze={sheet.freeze_panes} filter={sheet.auto_filter.ref}")
    for row in sheet.iter_rows():
        print(" | ".join(
            "" if c.value is None else
            f"{c.value!r}@{c.number_format}" if c.data_type == "n" or c.is_date else repr(c.value)
            for c in row))
