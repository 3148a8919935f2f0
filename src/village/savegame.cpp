// SPDX-License-Identifier: GPL-3.0-or-later
#include "village/savegame.h"

#include "village/village.h"
#include "village/villagestream.h"

namespace {

// ReadValues reads these fields back in this order.
void WriteValues(TVillageStream& stream, const TGameValues& v) {
    stream.WriteString(v.ChieftainName);
    stream.WriteLong(v.ChieftainFace);
    stream.WriteLong(v.DecisionScore);
    stream.WriteLong(v.PopupCounter);
    stream.WriteLong(v.PopupIndex);
    stream.WriteLong(v.EventCountdown);
    // One byte, 0 or 1; ReadValues takes any non-zero byte as true.
    stream.WriteByte(v.Traded ? 1 : 0);
}

TGameValues ReadValues(TVillageStream& stream) {
    TGameValues v;
    v.ChieftainName = stream.ReadString();
    v.ChieftainFace = stream.ReadLong();
    v.DecisionScore = stream.ReadLong();
    v.PopupCounter = stream.ReadLong();
    v.PopupIndex = stream.ReadLong();
    v.EventCountdown = stream.ReadLong();
    v.Traded = stream.ReadByte() != 0;
    return v;
}

// The history goes last, after everything a reader of the village needs.
void WriteGame(TVillageStream& stream, const TGameValues& values, const TVillage& village) {
    WriteValues(stream, values);
    village.SaveToStream(stream);
    WriteHistory(stream, values.History);
}

void ReadGame(TVillageStream& stream, TGameValues& values, TVillage& village) {
    // Values are read into a local and handed to the caller only at the end.
    TGameValues read = ReadValues(stream);
    village.LoadFromStream(stream); // replaces the village only once all of it was read
    // A missing or damaged history block gives an empty history and does not stop the read.
    read.History = ReadHistory(stream);
    // Reached only when nothing above threw, so a failed read leaves `values` as it was.
    values = read;
}

} // namespace

void WriteGameFile(const QString& fileName, const TGameValues& values, const TVillage& village) {
    TVillageStream stream(fileName, TVillageStream::TMode::Create);
    WriteGame(stream, values, village);
    // Not reached if writing threw, so the earlier file stays in place.
    stream.Commit();
}

void ReadGameFile(const QString& fileName, TGameValues& values, TVillage& village) {
    TVillageStream stream(fileName, TVillageStream::TMode::Read);
    ReadGame(stream, values, village);
}

void WriteGameDevice(QIODevice& device, const TGameValues& values, const TVillage& village) {
    TVillageStream stream(device, TVillageStream::TMode::Create);
    // No Commit here; the device belongs to the caller.
    WriteGame(stream, values, village);
}

void ReadGameDevice(QIODevice& device, TGameValues& values, TVillage& village) {
    TVillageStream stream(device, TVillageStream::TMode::Read);
    ReadGame(stream, values, village);
}
