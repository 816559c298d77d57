"""Rule 5: traditional and variant forms read as the character they stand
for does."""

from table.spelling import clean_readings, toneless
from table.unihan import dictionary_readings, variant_targets


class FormRules:
    """Rule 5, for TableBuilder."""

    def traditional_forms(self, rows):
        """Rule 5: a traditional form reads as its simplified form does."""
        by_key = {c.key: c for c in rows}
        for cand in rows:
            if cand.pinned or cand.block != "uro":
                continue
            data = self.f.get(cand.source, {})
            cand.simplified = [
                by_key[chr(t)]
                for t in variant_targets(data, "kSimplifiedVariant")
                if chr(t) in by_key and chr(t) != cand.key
            ]
            if not cand.simplified:
                continue
            cand.credited = True
            stands_for = self.stands_for(cand)
            if self.only_traditional_form(cand):
                # The one traditional form of its simplified character is
                # that character in traditional text: its readings are the
                # form's, where Unihan omits them (剝 bāo as 剥).
                theirs = clean_readings(stands_for.readings + stands_for.agreed)
                cand.attested |= set(theirs)
                cand.listed |= set(theirs)
            else:
                theirs = []
                for simplified in cand.simplified:
                    theirs += [r for r in clean_readings(simplified.readings + simplified.agreed) if r not in theirs]
            shared = [r for r in theirs if r in cand.attested]
            if cand.level:
                # A character of the standard list keeps its own readings and
                # gains those it shares with its simplified form (乾 gān, as 干).
                cand.traditional_extra = [r for r in shared if r not in cand.readings]
                continue
            today = self.todays_reading(stands_for)
            if today in cand.attested:
                # Read as the character it stands for is read today (閡 hé
                # as 阂, not the older ài that kMandarin gives it).
                first = today
            elif cand.mandarin:
                first = cand.mandarin
            elif shared:
                first = shared[0]
            else:
                continue
            cand.readings = [first]
            # The further readings it shares, and kMandarin's where it gave
            # way, compete in rule 6 (馴 xún after xùn).
            cand.traditional_extra = [r for r in shared if r != first]
            cand.former = [r for r in [cand.mandarin] if r and r != first and r not in shared]
            own = clean_readings(dictionary_readings(data.get("kHanyuPinyin", "")))
            cand.extra = [r for r in own if r not in cand.readings + cand.former + cand.traditional_extra]
        self.variant_forms(rows, by_key)

    def variant_forms(self, rows, by_key):
        """Rule 5, variant forms: a character outside the standard list that
        Unihan gives as a variant (kSemanticVariant, kZVariant) of a level 1
        character or of its traditional form, and that stands for it -- they share a reading, or their
        readings differ only in the tone -- takes that character's reading
        (査 chá as 查, 玆 zī as 兹). A reading without a tone yields to the
        same syllable with the common character's tone (忄 xīn as 心)."""
        for cand in rows:
            if cand.pinned or cand.block != "uro" or cand.level or cand.simplified:
                continue
            data = self.f.get(cand.source, {})
            targets = [
                by_key[chr(t)]
                for field in ("kSemanticVariant", "kZVariant")
                for t in variant_targets(data, field)
                if chr(t) in by_key and chr(t) != cand.key and self.stands_for_level_one(by_key[chr(t)])
            ]
            own_letters = {toneless(r) for r in cand.attested}
            for target in targets:
                today = self.todays_reading(target)
                theirs = set(target.readings) | set(target.agreed) | {today}
                if not (theirs & cand.attested or toneless(today) in own_letters):
                    continue
                cand.simplified.append(target)
                cand.credited = "kFrequency" in data
                if all(toneless(r) == r for r in cand.readings) and toneless(today) in cand.readings:
                    cand.readings = [today if r == toneless(today) else r for r in cand.readings]
                elif today not in cand.readings + cand.today:
                    cand.today.append(today)
                # The further readings it shares with that character (爲
                # wéi, as 為).
                cand.traditional_extra += [
                    r
                    for r in clean_readings(target.readings + target.agreed + target.traditional_extra)
                    if r in cand.attested and r not in cand.readings + cand.today + cand.traditional_extra
                ]
            cand.extra = [r for r in cand.extra if r not in cand.readings + cand.today + cand.traditional_extra]

    def stands_for(self, cand):
        """The most common of the characters a form stands for."""
        return min(cand.simplified, key=self.commonness)

    @staticmethod
    def stands_for_level_one(cand):
        """A character of level 1 of the standard list, or a traditional
        form of one (為 for 为)."""
        return cand.level == 1 or any(s.level == 1 for s in cand.simplified)

    def current_readings(self, cand):
        """The character's readings in the current standard dictionary
        (kTGHZ2013), else in the 1983 one (kXHC1983)."""
        data = self.f.get(cand.source, {})
        return clean_readings(dictionary_readings(data.get("kTGHZ2013") or data.get("kXHC1983", "")))

    def todays_reading(self, cand):
        """The reading a character has today: kMandarin's where the current
        standard dictionary has it too (查 chá, not zhā), else that
        dictionary's first (迹 jì, where kMandarin still has jī)."""
        current = self.current_readings(cand)
        if cand.mandarin in current or not current:
            return cand.mandarin or cand.readings[0]
        return current[0]

    def only_traditional_form(self, cand):
        """Whether the character is the one traditional form of its one
        simplified form (剝 of 剥). Where traditional text also uses the
        simplified character itself, only if the two are variants of each
        other (跡 and 迹, 萬 and 万; not 瞭 and 了, which stays 了 in 了解)."""
        if len(cand.simplified) != 1:
            return False
        simplified = cand.simplified[0]
        forms = variant_targets(self.f.get(simplified.source, {}), "kTraditionalVariant")
        if [t for t in forms if t != simplified.source] != [ord(cand.key)]:
            return False
        data = self.f.get(cand.source, {})
        variants = variant_targets(data, "kSemanticVariant") + variant_targets(data, "kZVariant")
        return simplified.source not in forms or simplified.source in variants
