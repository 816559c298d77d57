"""What the scripts that derive data from Unicode's files share: a field of
the Unihan database and the radicals of CJKRadicals.txt, as Debian's
unicode-data package ships them."""

import bz2


def unihan_field(path, field):
    """Character -> the value of `field` in the bzip2-compressed Unihan file at `path`."""
    values = {}
    with bz2.open(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("U+"):
                code, name, value = line.rstrip("\n").split("\t", 2)
                if name == field:
                    values[chr(int(code[2:], 16))] = value
    return values


def cjk_radicals(path):
    """CJKRadicals.txt: each radical's number as written there ('85', and "149'" for a simplified
    form) -> its unified ideograph."""
    forms = {}
    for line in open(path, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if line:
            number, _, ideograph = (part.strip() for part in line.split(";"))
            forms[number] = chr(int(ideograph, 16))
    return forms
