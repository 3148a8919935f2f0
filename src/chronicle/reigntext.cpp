// SPDX-License-Identifier: GPL-3.0-or-later
#include "chronicle/reigntext.h"

#include "market/bargaining.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Numbers up to twelve in words, as a saga tells them; `neuter` for "ett lam".
QString CountWord(int n, bool neuter = false) {
    static const char* const kWords[] = {"ingen", "en",   "to", "tre", "fire",   "fem", "seks",
                                         "sju",   "åtte", "ni", "ti",  "elleve", "tolv"};
    // The neuter form differs only for one; from two upward the same word serves both genders.
    if (n == 1 && neuter) {
        return QStringLiteral("ett");
    }
    // Only 0 through 12 index the table; any other value, negative ones included, is written in
    // digits, so CountWord(13) gives "13".
    if (n >= 0 && n <= 12) {
        return QString::fromUtf8(kWords[n]);
    }
    return QString::number(n);
}

// The noun is picked by n == 1 alone, so zero takes the plural: Counted(0, "kalv", "kalver") gives
// "ingen kalver".
QString Counted(int n, const QString& one, const QString& many, bool neuter = false) {
    return CountWord(n, neuter) + QLatin1Char(' ') + (n == 1 ? one : many);
}

// "a, b og c".
QString Listed(QStringList parts) {
    // An empty list yields an empty string through value(0)'s default, and a single part comes
    // back unchanged; ["a", "b", "c"] becomes "a, b og c".
    if (parts.size() <= 1) {
        return parts.value(0);
    }
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" og ") + last;
}

// The elements are added into an int rather than the counts' 16-bit element type, so a total above
// 65535 does not wrap.
int Sum(const TAnimalCounts& counts) {
    int n = 0;
    for (std::uint16_t c : counts) {
        n += c;
    }
    return n;
}

// Tenths of the need the food covered, rounded down and below 10 when it fell short.
int FoodTenths(const TSeasonHistory& h) {
    // The negated test treats zero, negative and NaN need alike as fully covered, returning 10 and
    // never dividing by zero.
    if (!(h.Need > 0.0f)) {
        return 10;
    }
    // Clamped before the conversion: a file may hold any finite figures.
    const float tenths = std::clamp(std::floor(h.Available / h.Need * 10.0f), 0.0f, 1000.0f);
    // Float rounding can make a shortfall such as 9.9999 of 10 reach 10.0; capping at 9 keeps a
    // short season from reading "10 av 10".
    return h.Available < h.Need ? std::min(static_cast<int>(tenths), 9) : static_cast<int>(tenths);
}

// Uses the same positive-need guard as FoodTenths, so a season with no need never counts as
// starved.
bool Starved(const TSeasonHistory& h) {
    return h.Need > 0.0f && h.Available < h.Need;
}

QString SeasonName(const TSeasonHistory& h) {
    return SeasonNames.at(h.Season);
}

// What a saga says of one season; empty when nothing worth telling happened.
QStringList SeasonSentences(const TSeasonHistory& h) {
    // Mark sentences open with the season's title, and they appear in the order of the checks
    // below, whatever order the events took.
    const QString when = SeasonTitle(h);
    QStringList out;
    if (h.HasMark(vmFire)) {
        out.append(when + QStringLiteral(" brant det i bygda, og halve matforrådet gikk tapt."));
    }
    if (h.HasMark(vmFrost)) {
        out.append(when + QStringLiteral(" kom frosten og tok det meste av avlingen."));
    }
    if (h.HasMark(vmDrought)) {
        out.append(when + QStringLiteral(" var det tørke, og åkrene ga lite."));
    }
    if (h.HasMark(vmEpidemic)) {
        out.append(when + QStringLiteral(" kom sykdom over folk og dyr."));
    }
    if (h.HasMark(vmGoodHunting)) {
        out.append(when + QStringLiteral(" var fangsten rik."));
    }
    // Slaughter and harvest are told only for autumn entries.
    if (h.Season == ssAutumn) {
        const int slaughtered = Sum(h.Slaughtered);
        if (slaughtered > 0) {
            out.append(QStringLiteral("Om høsten ble ") +
                       Counted(slaughtered, QStringLiteral("dyr"), QStringLiteral("dyr"), true) +
                       QStringLiteral(" slaktet."));
        }
        // A harvest above zero but under half the need is lean, and one at or above the need is
        // good; with Need 20, a harvest of 8 is lean, 15 says nothing and 20 is good.
        if (h.Harvest > 0.0f && h.Harvest < h.Need * 0.5f) {
            out.append(QStringLiteral("Innhøstingen om høsten ble mager."));
        } else if (h.Harvest >= h.Need) {
            out.append(QStringLiteral("Innhøstingen om høsten ble god."));
        }
    }
    if (h.PersonsDied > 0) {
        QString text =
            QStringLiteral("Om ") + SeasonName(h) + QStringLiteral(" døde ") +
            Counted(h.PersonsDied, QStringLiteral("menneske"), QStringLiteral("mennesker"), true);
        if (Starved(h)) {
            text += QStringLiteral(", for maten rakk ikke til alle");
        }
        out.append(text + QStringLiteral("."));
    }
    // Kinds with no births are left out of the list.
    const int animalsBorn = Sum(h.AnimalsBorn);
    if (animalsBorn > 0) {
        struct TYoung {
            const char* one;
            const char* many;
            bool neuter;
        };
        // Rows are read by the same index k as AnimalsBorn[k], so they must follow that array's
        // order of kinds.
        static const TYoung kYoung[kAnimalKindCount] = {{"kalv", "kalver", false},
                                                        {"grisunge", "grisunger", false},
                                                        {"lam", "lam", true},
                                                        {"kylling", "kyllinger", false}};
        QStringList parts;
        for (std::size_t k = 0; k < kAnimalKindCount; ++k) {
            if (h.AnimalsBorn[k] > 0) {
                // Two calves and one lamb become "to kalver og ett lam".
                parts.append(Counted(h.AnimalsBorn[k], QString::fromUtf8(kYoung[k].one),
                                     QString::fromUtf8(kYoung[k].many), kYoung[k].neuter));
            }
        }
        // Animals are born as winter turns into spring.
        out.append(QStringLiteral("Om våren ble ") + Listed(parts) + QStringLiteral(" født."));
    }
    if (h.PersonsBorn > 0) {
        out.append(QStringLiteral("Da sommeren var over, ble ") +
                   Counted(h.PersonsBorn, QStringLiteral("barn"), QStringLiteral("barn"), true) +
                   QStringLiteral(" født."));
    }
    return out;
}

// QString::number ignores the locale, so the point is swapped by hand: Decimal(3.14159f) gives
// "3,1" and Decimal(0.5f, 2) gives "0,50".
QString Decimal(float value, int decimals = 1) {
    return QString::number(static_cast<double>(value), 'f', decimals)
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString MarksText(const TSeasonHistory& h) {
    // Indexed by the mark's numeric value, so the names must follow TVillageMark's order.
    static const char* const kMarks[kMarkCount] = {
        "god sommeravling", "god høstavling", "besøk", "frost", "tørke",
        "god fangst",       "sykdom",         "brann"};
    QStringList names;
    for (int m = 0; m < kMarkCount; ++m) {
        // The visit's help lasts for good; it is named once, when it comes.
        if (h.HasMark(static_cast<TVillageMark>(m)) && m != vmVisit) {
            names.append(QString::fromUtf8(kMarks[m]));
        }
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

QString SeasonTitle(const TSeasonHistory& entry) {
    return SeasonYearCaptions.at(entry.Season) + QLatin1Char(' ') + QString::number(entry.Year);
}

// Consecutive entries with the same Year share a paragraph; a year that reappears later, after
// another, opens a new one. The -1 sentinel marks that nothing is pending yet.
QStringList SagaParagraphs(const TReignHistory& history, const QString& chieftain) {
    QStringList paragraphs;
    QStringList current;
    int year = -1;
    for (const TSeasonHistory& h : history) {
        if (h.Year != year) {
            // Flushes the previous year; a year with no sentences gets the quiet-year line
            // instead.
            if (year >= 0) {
                paragraphs.append(current.isEmpty() ? QStringLiteral("Året gikk stille for seg.")
                                                    : current.join(QLatin1Char(' ')));
            }
            current.clear();
            year = h.Year;
            // Only the first year gets the opening line about the new chieftain, since paragraphs
            // stays empty until the first flush.
            if (paragraphs.isEmpty()) {
                current.append(chieftain.isEmpty()
                                   ? QStringLiteral("En ny høvding tok over bygda høsten år ") +
                                         QString::number(h.Year) + QStringLiteral(".")
                                   : chieftain + QStringLiteral(" ble høvding høsten år ") +
                                         QString::number(h.Year) + QStringLiteral("."));
            }
        }
        current.append(SeasonSentences(h));
    }
    // The last year is flushed after the loop; an empty history leaves year at -1 and returns an
    // empty list.
    if (year >= 0) {
        paragraphs.append(current.isEmpty() ? QStringLiteral("Året gikk stille for seg.")
                                            : current.join(QLatin1Char(' ')));
    }
    return paragraphs;
}

std::vector<TTurn> TurningPoints(const TReignHistory& history) {
    std::vector<TTurn> turns;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const TSeasonHistory& h = history[i];
        // Null for the last entry, so the rules that look at the following season never fire for
        // it.
        const TSeasonHistory* next = i + 1 < history.size() ? &history[i + 1] : nullptr;
        // Weight is the winter's animal deaths plus 5, so four dead animals weigh 9.
        if (h.Season == ssAutumn && Sum(h.Slaughtered) == 0 && next != nullptr &&
            next->Season == ssWinter && next->LivestockWork < next->FodderNeed &&
            Sum(next->AnimalsDied) > 0) {
            turns.push_back({TTurnKind::NoAutumnSlaughter, i,
                             QStringLiteral("Dere slaktet ingen dyr høsten år ") +
                                 QString::number(h.Year) +
                                 QStringLiteral(", og om vinteren var det ikke nok fôr: ") +
                                 Counted(Sum(next->AnimalsDied), QStringLiteral("dyr"),
                                         QStringLiteral("dyr"), true) +
                                 QStringLiteral(" døde. Å slakte om høsten gir mat og sparer fôr."),
                             Sum(next->AnimalsDied) + 5});
        }
        // Weight is three per death plus three, so two deaths weigh 9.
        if (Starved(h) && h.PersonsDied > 0) {
            QString text = SeasonTitle(h) + QStringLiteral(" rakk maten bare til ") +
                           QString::number(FoodTenths(h)) + QStringLiteral(" av 10, og ") +
                           Counted(h.PersonsDied, QStringLiteral("menneske"),
                                   QStringLiteral("mennesker"), true) +
                           QStringLiteral(" døde. ");
            // What went into the pot before the household's work stretched (or wasted) it.
            const float pot = h.Gathered + h.FromAnimals + h.Harvest + h.FromPot + h.FromReserve;
            // The first matching check names the lever. With Need 40, gathering 8 is under 10, so
            // hunting is named even if food was also wasted.
            if (h.Gathered < h.Need * 0.25f) {
                text += QStringLiteral("Nesten ingen var på jakt og fiske; flere der hadde gitt "
                                       "mer mat.");
            } else if (h.Available < pot * 0.8f) {
                text += QStringLiteral("For få var i husarbeidet, så mye av maten gikk til "
                                       "spille.");
            } else if (!(h.FromReserve > 0.0f)) {
                text += QStringLiteral("Bygda hadde ikke noe forråd å ta av; et forråd fra en "
                                       "god sesong hadde hjulpet.");
            } else {
                text += QStringLiteral("Det trengtes mer mat enn det dere skaffet.");
            }
            turns.push_back({TTurnKind::Hunger, i, text, 3 * h.PersonsDied + 3});
        }
        // Every autumn without a reserve yields a turn even when nobody dies; one death in the
        // next season gives weight 5, and the last entry always gives 2.
        if (h.Season == ssAutumn && !(h.Reserve > 0.0f)) {
            const int died = next != nullptr ? next->PersonsDied : 0;
            turns.push_back({TTurnKind::NoReserve, i,
                             QStringLiteral("Bygda gikk inn i vinteren år ") +
                                 QString::number(h.Year) +
                                 QStringLiteral(" uten forråd. Mer jakt og fiske om høsten gir "
                                                "et forråd å leve av."),
                             2 + 3 * died});
        }
        // One weight point per 5 of loss, capped before the conversion to int: a loss of 12 weighs
        // 1 + 2 = 3.
        if (h.FireLoss > 0.0f) {
            turns.push_back({TTurnKind::Fire, i,
                             SeasonTitle(h) + QStringLiteral(" tok brannen halve forrådet. Et "
                                                             "stort forråd tåler et slikt tap."),
                             1 + static_cast<int>(std::min(h.FireLoss / 5.0f, 1000.0f))});
        }
        if (h.HasMark(vmEpidemic) && h.PersonsDied > 0) {
            turns.push_back({TTurnKind::Illness, i,
                             SeasonTitle(h) + QStringLiteral(" kom sykdom, og ") +
                                 Counted(h.PersonsDied, QStringLiteral("menneske"),
                                         QStringLiteral("mennesker"), true) +
                                 QStringLiteral(" døde. Sykdom kan ingen hindre, men god helse "
                                                "gjør at flere klarer seg."),
                             h.PersonsDied});
        }
    }
    // The weightiest of each rule, then the three weightiest of those, told in the order
    // they happened.
    std::stable_sort(turns.begin(), turns.end(),
                     [](const TTurn& a, const TTurn& b) { return a.Weight > b.Weight; });
    // After the descending stable sort, the first turn met of each kind is its heaviest; ties go
    // to the earlier season, because stable_sort keeps the original order.
    std::vector<TTurn> chosen;
    for (const TTurn& t : turns) {
        if (std::none_of(chosen.begin(), chosen.end(),
                         [&t](const TTurn& c) { return c.Kind == t.Kind; })) {
            chosen.push_back(t);
        }
    }
    turns = std::move(chosen);
    // Fewer than three remain when fewer kinds occurred.
    if (turns.size() > 3) {
        turns.resize(3);
    }
    // Kept turns have distinct kinds, so stability here only settles the order of turns from the
    // same season.
    std::stable_sort(turns.begin(), turns.end(),
                     [](const TTurn& a, const TTurn& b) { return a.Index < b.Index; });
    return turns;
}

// The columns after "år" must line up with the order in which each season's fields are appended
// below.
QString HistoryCsv(const TReignHistory& history) {
    QStringList header = {QStringLiteral("sesong"),        QStringLiteral("år"),
                          QStringLiteral("gamle"),         QStringLiteral("menn"),
                          QStringLiteral("kvinner"),       QStringLiteral("barn"),
                          QStringLiteral("småbarn"),       QStringLiteral("nyfødte"),
                          QStringLiteral("kyr"),           QStringLiteral("griser"),
                          QStringLiteral("sauer"),         QStringLiteral("høns"),
                          QStringLiteral("jakt og fiske"), QStringLiteral("fra dyrene"),
                          QStringLiteral("innhøsting"),    QStringLiteral("slakt"),
                          QStringLiteral("fra forrådet"),  QStringLiteral("å spise"),
                          QStringLiteral("behov"),         QStringLiteral("forråd"),
                          QStringLiteral("fôrbehov"),      QStringLiteral("dyrestell"),
                          QStringLiteral("helse")};
    // The goods headers come from GoodsWords while the values come from h.Goods, so both must
    // share order and length for the columns to match.
    for (const QString& g : GoodsWords) {
        header.append(g);
    }
    header += {QStringLiteral("vurdering"),
               QStringLiteral("fødte"),
               QStringLiteral("døde"),
               QStringLiteral("hendelser"),
               QStringLiteral("beslutningspoeng"),
               QStringLiteral("handlet")};
    // Semicolons separate fields because the decimal comma used in numbers would split
    // comma-separated ones.
    QStringList lines = {header.join(QLatin1Char(';'))};
    for (const TSeasonHistory& h : history) {
        QStringList f = {SeasonNames.at(h.Season), QString::number(h.Year)};
        for (std::uint16_t n : h.Persons) {
            f.append(QString::number(n));
        }
        for (std::uint16_t n : h.Animals) {
            f.append(QString::number(n));
        }
        for (float v : {h.Gathered, h.FromAnimals, h.Harvest, h.FromPot, h.FromReserve, h.Available,
                        h.Need, h.Reserve, h.FodderNeed, h.LivestockWork}) {
            f.append(Decimal(v));
        }
        f.append(Decimal(h.Health, 2));
        for (std::uint16_t n : h.Goods) {
            f.append(QString::number(n));
        }
        f.append(Decimal(h.Rating, 2));
        f.append(QString::number(h.PersonsBorn));
        f.append(QString::number(h.PersonsDied));
        // The marks are joined with ", " and hold no semicolons, so they stay one field.
        f.append(MarksText(h));
        f.append(QString::number(h.DecisionScore));
        f.append(h.Traded ? QStringLiteral("ja") : QStringLiteral("nei"));
        lines.append(f.join(QLatin1Char(';')));
    }
    // CRLF after every line, the last one included.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString ChronicleHtml(const TReignHistory& history, const QString& chieftain,
                      const QByteArray& chartsPng) {
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"nb\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Krønike</title>\n<style>\n"
        "body { font-family: serif; max-width: 50em; margin: 2em auto; color: #222; }\n"
        "h1, h2 { font-weight: normal; }\n"
        "table { border-collapse: collapse; font-size: 9pt; }\n"
        "th, td { border: 1px solid #999; padding: 2px 4px; text-align: right; }\n"
        "th:first-child, td:first-child { text-align: left; }\n"
        "img { max-width: 100%; }\n"
        "@media print { h2 { page-break-before: auto; } table { page-break-inside: auto; } }\n"
        "</style>\n</head>\n<body>\n");
    html += QStringLiteral("<h1>Krønike over ") + Escaped(chieftain) +
            QStringLiteral("s tid som høvding</h1>\n");
    // WritePdf passes an empty array and splices its own image in before the saga heading, so that
    // heading's markup must stay exactly "<h2>Sagaen</h2>".
    if (!chartsPng.isEmpty()) {
        html +=
            QStringLiteral("<p><img alt=\"Grafer over sesongene\" src=\"data:image/png;base64,") +
            QString::fromLatin1(chartsPng.toBase64()) + QStringLiteral("\"></p>\n");
    }
    html += QStringLiteral("<h2>Sagaen</h2>\n");
    for (const QString& p : SagaParagraphs(history, chieftain)) {
        html += QStringLiteral("<p>") + Escaped(p) + QStringLiteral("</p>\n");
    }
    const std::vector<TTurn> turns = TurningPoints(history);
    if (!turns.empty()) {
        html += QStringLiteral("<h2>Det som betydde mest</h2>\n<ul>\n");
        for (const TTurn& t : turns) {
            html += QStringLiteral("<li>") + Escaped(t.Text) + QStringLiteral("</li>\n");
        }
        html += QStringLiteral("</ul>\n");
    }
    html += QStringLiteral(
        "<h2>Sesongene</h2>\n<table width=\"100%\">\n<tr><th>Sesong</th><th>Folk</th>"
        "<th>Dyr</th><th>Mat</th><th>Behov</th><th>Forråd</th><th>Helse</th>"
        "<th>Varer</th><th>Vurdering</th><th>Døde</th><th>Hendelser</th></tr>\n");
    for (const TSeasonHistory& h : history) {
        int goods = 0;
        for (std::uint16_t n : h.Goods) {
            goods += n;
        }
        // Each arg fills the lowest-numbered marker left, and the four-string overload fills %4 to
        // %7 at once, so the call order decides the columns.
        html += QStringLiteral("<tr><td nowrap>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td>"
                               "<td>%6</td><td>%7</td><td>%8</td><td>%9</td><td>%10</td>"
                               "<td>%11</td></tr>\n")
                    .arg(Escaped(SeasonTitle(h)))
                    .arg(h.PersonCount())
                    .arg(h.AnimalCount())
                    .arg(Decimal(h.Available), Decimal(h.Need), Decimal(h.Reserve),
                         Decimal(h.Health, 2))
                    .arg(goods)
                    .arg(Decimal(h.Rating, 2))
                    .arg(h.PersonsDied)
                    .arg(Escaped(MarksText(h)));
    }
    // The table is closed after the last season; an empty history still yields a header-only
    // table.
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html;
}
