// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/history.h"

#include "village/seasonchangeinfo.h"
#include "village/villagestream.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// ReadHistory compares the string at this point with this tag to decide whether a history block
// follows the village.
const QString kHistoryTag = QStringLiteral("History");
// A reader meeting any other version word gives an empty history.
constexpr std::uint16_t kHistoryVersion = 1;
// Enough for a reign of a thousand years; a larger count can only come from a damaged file.
constexpr std::uint16_t kMostSeasons = 4000;
// A stream over a buffer writes and expects the file header ("Village" and its zero byte)
// first; the block's body is kept without it.
const QByteArray kStreamHeader("Village", 8);

// Each count is one word, in kind order; ReadCounts reads them back in the same order.
void WriteCounts(TVillageStream& s, const TAnimalCounts& counts) {
    for (std::uint16_t n : counts) {
        s.WriteWord(n);
    }
}

TAnimalCounts ReadCounts(TVillageStream& s) {
    TAnimalCounts counts{};
    for (std::uint16_t& n : counts) {
        n = s.ReadWord();
    }
    return counts;
}

// WriteEntry and ReadEntry both walk this list, so its order is the file order of the twelve
// figures on both sides at once.
std::array<float*, 12> Figures(TSeasonHistory& h) {
    return {&h.Gathered, &h.FromAnimals, &h.Harvest,  &h.FromPot,    &h.FromReserve,   &h.Available,
            &h.Need,     &h.Reserve,     &h.FireLoss, &h.FodderNeed, &h.LivestockWork, &h.Health};
}

void WriteEntry(TVillageStream& s, const TSeasonHistory& entry) {
    TSeasonHistory h = entry; // a copy, so reading and writing share Figures()
    s.WriteSeason(h.Season);
    s.WriteWord(h.Year);
    for (std::uint16_t n : h.Persons) {
        s.WriteWord(n);
    }
    WriteCounts(s, h.Animals);
    s.WriteWord(h.PersonsBorn);
    s.WriteWord(h.PersonsDied);
    WriteCounts(s, h.AnimalsBorn);
    WriteCounts(s, h.AnimalsDied);
    WriteCounts(s, h.Slaughtered);
    for (float* f : Figures(h)) {
        s.WriteSingle(*f);
    }
    for (std::uint16_t n : h.Goods) {
        s.WriteWord(n);
    }
    s.WriteSingle(h.Rating);
    s.WriteByte(h.Marks);
    s.WriteLong(h.DecisionScore);
    // Stored as one byte, 0 or 1; ReadEntry takes any non-zero byte as true.
    s.WriteByte(h.Traded ? 1 : 0);
}

TSeasonHistory ReadEntry(TVillageStream& s) {
    TSeasonHistory h;
    h.Season = s.ReadSeason();
    h.Year = s.ReadWord();
    for (std::uint16_t& n : h.Persons) {
        n = s.ReadWord();
    }
    h.Animals = ReadCounts(s);
    h.PersonsBorn = s.ReadWord();
    h.PersonsDied = s.ReadWord();
    h.AnimalsBorn = ReadCounts(s);
    h.AnimalsDied = ReadCounts(s);
    h.Slaughtered = ReadCounts(s);
    for (float* f : Figures(h)) {
        *f = s.ReadSingle();
        // A NaN or infinite figure throws, which ReadHistory catches and turns into an empty
        // history.
        if (!std::isfinite(*f)) {
            throw EVillageFileError(kFileDamaged);
        }
    }
    for (std::uint16_t& n : h.Goods) {
        n = s.ReadWord();
    }
    h.Rating = s.ReadSingle();
    if (!std::isfinite(h.Rating)) {
        throw EVillageFileError(kFileDamaged);
    }
    h.Marks = s.ReadByte();
    h.DecisionScore = s.ReadLong();
    h.Traded = s.ReadByte() != 0;
    return h;
}

// Keeps a count within 0 to kMaxCount, so -3 becomes 0.
std::uint16_t Clamped(int n) {
    return static_cast<std::uint16_t>(std::clamp(n, 0, int{kMaxCount}));
}

} // namespace

// Summed in int, so the total of several 16-bit group counts does not wrap.
int TSeasonHistory::PersonCount() const {
    return std::accumulate(Persons.begin(), Persons.end(), 0);
}

int TSeasonHistory::AnimalCount() const {
    return std::accumulate(Animals.begin(), Animals.end(), 0);
}

TSeasonHistory MakeSeasonHistory(const TSeasonChangeInfo& record, const TVillage& village,
                                 float rating, std::int32_t decisionScore, bool traded) {
    TSeasonHistory h;
    h.Season = record.Season;
    // The year goes up as winter ends, so the winter that ended belongs to the year before.
    h.Year =
        record.Season == ssWinter ? static_cast<std::uint16_t>(village.Year - 1) : village.Year;
    for (int g = 0; g < kPersonGroupCount; ++g) {
        h.Persons[static_cast<std::size_t>(g)] =
            Clamped(village.GroupCount(static_cast<TPersonGroup>(g)));
    }
    h.Animals = village.Animals;
    // Births of both sexes together, clamped like the other person counts.
    h.PersonsBorn = Clamped(record.Births(sxMale) + record.Births(sxFemale));
    int died = 0;
    // Deaths of every age class are summed before the clamp.
    for (int c = 0; c < kAgeClassCount; ++c) {
        died += record.Deaths(c);
    }
    h.PersonsDied = Clamped(died);
    for (int k = 0; k < kAnimalKindCount; ++k) {
        h.AnimalsBorn[static_cast<std::size_t>(k)] = record.AnimalsBorn(k);
        h.AnimalsDied[static_cast<std::size_t>(k)] = record.AnimalsDied(k);
    }
    const TSeasonFood& f = record.Food;
    h.Slaughtered = f.Slaughtered;
    h.Gathered = static_cast<float>(f.Gathered);
    h.FromAnimals = static_cast<float>(f.FromAnimals);
    h.Harvest = static_cast<float>(f.Harvest);
    h.FromPot = static_cast<float>(f.FromPot);
    h.FromReserve = static_cast<float>(f.FromReserve);
    h.Available = static_cast<float>(f.Available);
    h.Need = static_cast<float>(f.Need);
    // Taken from the village, not from the step's food record, so it is the reserve the village
    // holds when the entry is made.
    h.Reserve = static_cast<float>(village.Reserve);
    h.FireLoss = static_cast<float>(f.FireLoss);
    h.FodderNeed = static_cast<float>(f.FodderNeed);
    h.LivestockWork = static_cast<float>(f.LivestockWork);
    h.Health = village.Health;
    for (int k = 0; k < kGoodsKindCount; ++k) {
        h.Goods[static_cast<std::size_t>(k)] = village.Trade.Amount(static_cast<TGoodsKind>(k));
    }
    h.Rating = rating;
    // Bit m is set for each mark in force: marks 0 and 2 give Marks 5.
    for (int m = 0; m < kMarkCount; ++m) {
        if (f.Marks[static_cast<std::size_t>(m)]) {
            h.Marks = static_cast<std::uint8_t>(h.Marks | 1U << m);
        }
    }
    h.DecisionScore = decisionScore;
    h.Traded = traded;
    return h;
}

void WriteHistory(TVillageStream& stream, const TReignHistory& history) {
    // Writing nothing leaves the file ending after the village, which ReadHistory reads as an
    // empty history.
    if (history.empty()) {
        return;
    }
    // Checked before anything reaches the stream, so an overlong history adds no partial block.
    if (history.size() > kMostSeasons) {
        throw EVillageFileError(kWriteFailed);
    }
    // The body goes through a buffer first so its length can stand before it.
    QBuffer body;
    body.open(QIODevice::WriteOnly);
    {
        // This stream lives only in this block and ends before the buffer's bytes are taken.
        TVillageStream s(body, TVillageStream::TMode::Create);
        s.WriteWord(static_cast<std::uint16_t>(history.size()));
        for (const TSeasonHistory& h : history) {
            WriteEntry(s, h);
        }
    }
    // Drops the 8 header bytes the inner stream wrote, keeping only the count and the entries.
    const QByteArray bytes = body.data().mid(kStreamHeader.size());
    stream.WriteString(kHistoryTag);
    stream.WriteWord(kHistoryVersion);
    stream.WriteLong(static_cast<std::int32_t>(bytes.size()));
    // A short write throws instead of leaving a block whose length does not match its body.
    if (stream.Device().write(bytes) != bytes.size()) {
        throw EVillageFileError(kWriteFailed);
    }
}

TReignHistory ReadHistory(TVillageStream& stream) {
    QIODevice& device = stream.Device();
    // A file that ends here comes from a game saved without a history.
    if (device.atEnd()) {
        return {};
    }
    try {
        if (stream.ReadString() != kHistoryTag || stream.ReadWord() != kHistoryVersion) {
            return {};
        }
        const std::int32_t length = stream.ReadLong();
        // At least 2 bytes are needed for the count word; more than a million counts as damage.
        if (length < 2 || length > 1000000) {
            return {};
        }
        // The stripped header goes back in front, so the inner stream reads the body as it would a
        // file.
        QByteArray bytes = kStreamHeader + device.read(length);
        // A body shorter than its stated length gives an empty history.
        if (bytes.size() != kStreamHeader.size() + length) {
            return {};
        }
        QBuffer body(&bytes);
        body.open(QIODevice::ReadOnly);
        TVillageStream s(body, TVillageStream::TMode::Read);
        const std::uint16_t count = s.ReadWord();
        if (count > kMostSeasons) {
            return {};
        }
        TReignHistory history;
        // At most kMostSeasons entries, since larger counts were turned away above.
        history.reserve(count);
        for (int i = 0; i < count; ++i) {
            history.push_back(ReadEntry(s));
        }
        return history;
    } catch (const EVillageFileError&) {
        return {};
    }
}
