#include "lib/java/text/SimpleDateFormat.h"

#include "lib/java/text/DecimalFormat.h"

J_DEFINE_CLASS(java_text_SimpleDateFormat, java_text_DateFormat, nullptr)

using Cal = java_util_Calendar;
using Symbols = java_text_DateFormatSymbols;

namespace {

constexpr jchar QUOTE = u'\'';

// The calendar field of each pattern letter, by its index in
// "GyMdkHmsSEDFwWahKz".
constexpr jint FIELD_OF_LETTER[18] = {
    Cal::ERA,         Cal::YEAR,        Cal::MONTH,        Cal::DAY_OF_MONTH, Cal::HOUR_OF_DAY, Cal::HOUR_OF_DAY,
    Cal::MINUTE,      Cal::SECOND,      Cal::MILLISECOND,  Cal::DAY_OF_WEEK,  Cal::DAY_OF_YEAR, Cal::DAY_OF_WEEK_IN_MONTH,
    Cal::WEEK_OF_YEAR, Cal::WEEK_OF_MONTH, Cal::AM_PM,     Cal::HOUR,         Cal::HOUR,        Cal::ZONE_OFFSET};

bool isPatternLetter(jchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

jint letterIndex(jchar c) { return Symbols::patternChars->indexOf(c); }

// Splits a pattern into letter runs and literal text. Quoted text is
// literal; "''" gives one quote inside or outside quotes.
class PatternWalker {
public:
  template <class OnRun, class OnLiteral>
  static void walk(java_lang_String* pattern, OnRun onRun, OnLiteral onLiteral) {
    jchar pending = 0;
    jint count = 0;
    auto flush = [&]() {
      if (count > 0) onRun(pending, count);
      pending = 0;
      count = 0;
    };
    bool inQuote = false;
    bool previousClosedQuote = false;
    bool justOpened = false;
    bool openingWroteQuote = false;
    for (jint i = 0; i < pattern->count; i++) {
      jchar c = pattern->chars[i];
      if (inQuote) {
        if (c == QUOTE) {
          inQuote = false;
          // "''" right after a quote that already stood for one is the
          // pair's second half, not another quote.
          if (justOpened && !openingWroteQuote) onLiteral(QUOTE);
          previousClosedQuote = true;
        } else {
          onLiteral(c);
        }
        justOpened = false;
        continue;
      }
      if (c == QUOTE) {
        flush();
        openingWroteQuote = previousClosedQuote;
        if (previousClosedQuote) onLiteral(QUOTE);
        inQuote = true;
        justOpened = true;
        previousClosedQuote = false;
        continue;
      }
      previousClosedQuote = false;
      if (isPatternLetter(c)) {
        if (c != pending) flush();
        pending = c;
        count++;
      } else {
        flush();
        onLiteral(c);
      }
    }
    flush();
  }
};

// The pattern as letter runs and literal texts. The texts are fresh strings
// that nothing else refers to, so the plan keeps them in collected arrays;
// the plan itself lives on the stack, which the collector scans. Every
// element takes at least one pattern unit, so the pattern's length bounds
// their number.
struct ParsePlan {
  jcharArray* letters;  // 0 for literal text
  jintArray* counts;
  jStringArray* texts;
  jint size;

  static ParsePlan of(java_lang_String* pattern) {
    jint capacity = pattern->count;
    ParsePlan plan{jNewArray<jchar>(capacity), jNewArray<jint>(capacity),
                   jNewArray<java_lang_String*>(capacity), 0};
    PatternWalker::walk(
        pattern, [&](jchar letter, jint count) { plan.addRun(letter, count); },
        [&](jchar c) { plan.addLiteral(c); });
    return plan;
  }

  void addRun(jchar letter, jint count) {
    letters->data[size] = letter;
    counts->data[size] = count;
    size++;
  }

  void addLiteral(jchar c) {
    if (size == 0 || letters->data[size - 1] != 0) {
      letters->data[size] = 0;
      texts->data[size] = ""_j;
      size++;
    }
    java_lang_String*& text = texts->data[size - 1];
    text = jnew<java_lang_StringBuffer>()->append(text)->append(c)->toString();
  }
};

}  // namespace

java_text_SimpleDateFormat::java_text_SimpleDateFormat(java_lang_String* pattern, java_util_Locale* locale)
    : pattern(pattern), formatData(jnew<java_text_DateFormatSymbols>()) {
  calendar = Cal::getInstance(java_util_TimeZone::getDefault(), locale);
  numberFormat = java_text_NumberFormat::getInstance(java_text_NumberFormat::NUMBER);
  numberFormat->setGroupingUsed(false);
  static_cast<java_text_DecimalFormat*>(numberFormat)->setDecimalSeparatorAlwaysShown(false);
  numberFormat->setParseIntegerOnly(true);
  numberFormat->setMinimumFractionDigits(0);

  Cal* centuryStart = Cal::getInstance(java_util_TimeZone::getDefault(), locale);
  centuryStart->add(Cal::YEAR, -80);
  defaultCenturyStart = centuryStart->getTime();
  defaultCenturyStartYear = centuryStart->get(Cal::YEAR);
}

jboolean java_text_SimpleDateFormat::equals(java_lang_Object* other) {
  if (!java_text_DateFormat::equals(other)) return false;
  auto* that = static_cast<java_text_SimpleDateFormat*>(other);
  return pattern->equals(that->pattern) && formatData->equals(that->formatData);
}

// ---------------------------------------------------------------------------
// Formatting
// ---------------------------------------------------------------------------

java_lang_StringBuffer* java_text_SimpleDateFormat::format(java_util_Date* date, java_lang_StringBuffer* out,
                                                           java_text_FieldPosition* pos) {
  pos->beginIndex = pos->endIndex = 0;
  calendar->setTime(date);
  PatternWalker::walk(
      pattern, [&](jchar letter, jint count) { subFormat(letter, count, out, pos); },
      [&](jchar c) { out->append(c); });
  return out;
}

void java_text_SimpleDateFormat::subFormat(jchar letter, jint count, java_lang_StringBuffer* out,
                                           java_text_FieldPosition* pos) {
  jint index = letterIndex(letter);
  if (index < 0) {
    auto* message = jnew<java_lang_StringBuffer>();
    message->append("Illegal pattern character '")->append(letter)->append("'");
    jThrow(jnew<java_lang_IllegalArgumentException>(message->toString()));
  }
  jint begin = out->length();
  jint value = calendar->get(FIELD_OF_LETTER[index]);
  switch (letter) {
    case 'G':
      out->append(Symbols::eras->data[value]);
      break;
    case 'y':
      if (count >= 4) {
        appendNumber(out, value, 4, 10);
      } else {
        appendNumber(out, value, 2, 2);
      }
      break;
    case 'M':
      if (count >= 4) {
        out->append(Symbols::months->data[value]);
      } else if (count == 3) {
        out->append(Symbols::shortMonths->data[value]);
      } else {
        appendNumber(out, value + 1, count, 10);
      }
      break;
    case 'k':
      appendNumber(out, value == 0 ? 24 : value, count, 10);
      break;
    case 'h':
      appendNumber(out, value == 0 ? 12 : value, count, 10);
      break;
    case 'S':
      if (count == 1) {
        appendNumber(out, value / 100, 1, 10);
      } else if (count == 2) {
        appendNumber(out, value / 10, 2, 10);
      } else {
        appendNumber(out, value, 3, 10);
      }
      break;
    case 'E':
      out->append((count >= 4 ? Symbols::weekdays : Symbols::shortWeekdays)->data[value]);
      break;
    case 'a':
      out->append(Symbols::ampms->data[value]);
      break;
    case 'z':
      appendZone(out, count);
      break;
    default:
      appendNumber(out, value, count, 10);
      break;
  }
  if (pos->field == index && pos->beginIndex == 0 && pos->endIndex == 0) {
    pos->beginIndex = begin;
    pos->endIndex = out->length();
  }
}

void java_text_SimpleDateFormat::appendNumber(java_lang_StringBuffer* out, jint value, jint minDigits,
                                              jint maxDigits) {
  numberFormat->setMinimumIntegerDigits(minDigits);
  numberFormat->setMaximumIntegerDigits(maxDigits);
  numberFormat->format(jlong(value), out, jnew<java_text_FieldPosition>(0));
}

void java_text_SimpleDateFormat::appendZone(java_lang_StringBuffer* out, jint count) {
  jint row = formatData->getZoneIndex(calendar->zone->ID);
  if (row >= 0) {
    bool daylight = calendar->get(Cal::DST_OFFSET) != 0;
    jint entry = (daylight ? 3 : 1) + (count >= 4 ? 0 : 1);
    out->append(Symbols::zoneStrings->data[row]->data[entry]);
    return;
  }
  jint offset = calendar->get(Cal::ZONE_OFFSET) + calendar->get(Cal::DST_OFFSET);
  out->append("GMT")->append(jchar(offset < 0 ? '-' : '+'));
  if (offset < 0) offset = -offset;
  appendNumber(out, offset / 3600000, 2, 2);
  out->append(jchar(':'));
  appendNumber(out, (offset % 3600000) / 60000, 2, 2);
}

// ---------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------

java_util_Date* java_text_SimpleDateFormat::parse(java_lang_String* text, java_text_ParsePosition* pos) {
  ParsePlan plan = ParsePlan::of(pattern);
  jint start = pos->index;
  jint position = start;
  bool ambiguousYear = false;
  calendar->clear();
  for (jint i = 0; i < plan.size; i++) {
    jchar letter = plan.letters->data[i];
    if (letter == 0) {
      java_lang_String* literal = plan.texts->data[i];
      if (!text->regionMatches(position, literal, 0, literal->count)) return nullptr;
      position += literal->count;
      continue;
    }
    while (position < text->count && (text->chars[position] == ' ' || text->chars[position] == '\t')) {
      position++;
    }
    // Adjacent fields cannot tell where one ends: each takes its width.
    bool obeyCount = i + 1 < plan.size && plan.letters->data[i + 1] != 0;
    position = subParse(text, position, letter, plan.counts->data[i], obeyCount, ambiguousYear);
    if (position < 0) return nullptr;
  }

  try {
    if (ambiguousYear && calendar->getTimeInMillis() < defaultCenturyStart->getTime()) {
      calendar->add(Cal::YEAR, 100);
    }
    java_util_Date* date = calendar->getTime();
    pos->index = position;
    return date;
  } catch (java_lang_IllegalArgumentException*) {
    return nullptr;
  }
}

jint java_text_SimpleDateFormat::subParse(java_lang_String* text, jint start, jchar letter, jint count,
                                          bool obeyCount, bool& ambiguousYear) {
  jint index = letterIndex(letter);
  if (index < 0 || start >= text->count) return -1;
  jint field = FIELD_OF_LETTER[index];
  switch (letter) {
    case 'G':
      return matchName(text, start, field, Symbols::eras, nullptr);
    case 'E':
      return matchName(text, start, field, Symbols::weekdays, Symbols::shortWeekdays);
    case 'a':
      return matchName(text, start, field, Symbols::ampms, nullptr);
    case 'z':
      return parseZone(text, start);
    case 'M':
      if (count >= 3) return matchName(text, start, field, Symbols::months, Symbols::shortMonths);
      break;
    default:
      break;
  }

  jint value;
  jint end = parseNumber(text, start, count, obeyCount, value);
  if (end < 0) return -1;
  switch (letter) {
    case 'M':
      value -= 1;
      break;
    case 'y':
      if (count <= 2 && end - start == 2 && text->chars[start] >= '0' && text->chars[start] <= '9') {
        // Two digits: the year within the hundred years that start 80
        // years ago.
        jint startYearInCentury = defaultCenturyStartYear % 100;
        ambiguousYear = value == startYearInCentury;
        value += (defaultCenturyStartYear / 100) * 100 + (value < startYearInCentury ? 100 : 0);
      }
      break;
    case 'k':
      if (value == 24) value = 0;
      break;
    case 'h':
      if (value == 12) value = 0;
      break;
    default:
      break;
  }
  calendar->set(field, value);
  return end;
}

jint java_text_SimpleDateFormat::parseNumber(java_lang_String* text, jint start, jint count, bool obeyCount,
                                             jint& value) {
  java_lang_String* source = text;
  jint offset = start;
  if (obeyCount) {
    jint end = start + count < text->count ? start + count : text->count;
    source = text->substring(start, end);
    offset = 0;
  }
  auto* position = jnew<java_text_ParsePosition>(offset);
  java_lang_Number* number = numberFormat->parse(source, position);
  if (number == nullptr) return -1;
  value = number->intValue();
  return obeyCount ? start + position->index : position->index;
}

// The longest of the names (ignoring case) at start; the short names are
// tried only when no full name matches.
jint java_text_SimpleDateFormat::matchName(java_lang_String* text, jint start, jint field, jStringArray* names,
                                           jStringArray* shortNames) {
  for (jStringArray* list : {names, shortNames}) {
    if (list == nullptr) continue;
    jint best = -1;
    jint bestLength = 0;
    for (jint i = 0; i < list->length; i++) {
      java_lang_String* name = list->data[i];
      if (name->count > bestLength && text->regionMatches(true, start, name, 0, name->count)) {
        best = i;
        bestLength = name->count;
      }
    }
    if (best >= 0) {
      calendar->set(field, best);
      return start + bestLength;
    }
  }
  return -1;
}

jint java_text_SimpleDateFormat::parseZone(java_lang_String* text, jint start) {
  if (text->regionMatches(true, start, "GMT"_j, 0, 3)) {
    jint p = start + 3;
    if (p < text->count && (text->chars[p] == '+' || text->chars[p] == '-')) {
      return parseZoneSignedOffset(text, p, true);
    }
    setZoneFromOffset(0, false);
    return p;
  }

  jArray<jStringArray*>* rows = Symbols::zoneStrings;
  for (jint r = 0; r < rows->length; r++) {
    jStringArray* row = rows->data[r];
    jint bestEntry = -1;
    jint bestLength = 0;
    for (jint e = 1; e <= 4; e++) {
      java_lang_String* name = row->data[e];
      if (name->count > bestLength && text->regionMatches(true, start, name, 0, name->count)) {
        bestEntry = e;
        bestLength = name->count;
      }
    }
    if (bestEntry >= 0) {
      calendar->set(Cal::ZONE_OFFSET, java_util_TimeZone::getTimeZone(row->data[0])->getRawOffset());
      calendar->set(Cal::DST_OFFSET, bestEntry >= 3 ? 3600000 : 0);
      return start + bestLength;
    }
  }

  if (text->chars[start] == '+' || text->chars[start] == '-') return parseZoneSignedOffset(text, start, false);
  return -1;
}

// A sign, hours and optionally ":" and minutes, or hhmm as one number.
jint java_text_SimpleDateFormat::parseZoneSignedOffset(java_lang_String* text, jint start, bool allowColon) {
  bool negative = text->chars[start] == '-';
  jint p = start + 1;
  auto readDigits = [&](jint& value) {
    jint first = p;
    value = 0;
    while (p < text->count && text->chars[p] >= '0' && text->chars[p] <= '9' && p - first < 9) {
      value = value * 10 + (text->chars[p] - '0');
      p++;
    }
    return p > first;
  };
  jint value;
  if (!readDigits(value)) return -1;
  jint hours, minutes;
  if (allowColon && p < text->count && text->chars[p] == ':') {
    p++;
    hours = value;
    if (!readDigits(minutes)) return -1;
  } else if (value > 23) {
    hours = value / 100;
    minutes = value % 100;
  } else {
    hours = value;
    minutes = 0;
  }
  jint offset = (hours * 60 + minutes) * 60000;
  setZoneFromOffset(negative ? -offset : offset, true);
  return p;
}

void java_text_SimpleDateFormat::setZoneFromOffset(jint offset, bool signForm) {
  if (signForm && calendar->zone->useDaylightTime()) {
    calendar->set(Cal::ZONE_OFFSET, offset - 3600000);
    calendar->set(Cal::DST_OFFSET, 3600000);
  } else {
    calendar->set(Cal::ZONE_OFFSET, offset);
    calendar->set(Cal::DST_OFFSET, 0);
  }
}
