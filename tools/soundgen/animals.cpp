// SPDX-License-Identifier: GPL-3.0-or-later
#include "animals.h"

#include "voice.h"

namespace snd {

Wave CowMoo(Rng& rng) {
    VoiceShape v;
    // `f` is drawn before `len`; every pitch point is a multiple of `f`, so one draw shifts the
    // whole contour.
    const float f = rng.Range(95.0f, 125.0f), len = rng.Range(1.6f, 2.1f);
    // "mm-ooo-uh": a closed, nasal start that opens and falls at the end.
    v.pitch = {{0, f * 0.9f}, {0.3f, f * 1.15f}, {len * 0.7f, f * 1.05f}, {len, f * 0.75f}};
    // Level points are (seconds, value) pairs that start and end at zero, so the moo fades in and
    // out rather than clicking.
    v.level = {{0, 0}, {0.15f, 0.5f}, {0.4f, 1.0f}, {len * 0.8f, 0.8f}, {len, 0}};
    v.f1 = {{0, 250.0f}, {0.35f, 600.0f}, {len, 400.0f}};
    v.f2 = {{0, 700.0f}, {0.35f, 1050.0f}, {len, 800.0f}};
    v.f3 = {{0, 2200.0f}};
    v.q = 5.0f;
    v.breath = 0.08f;
    v.jitter = 0.002f;
    v.brightness = 0.6f;
    return Voice(v, rng);
}

Wave DogBark(Rng& rng) {
    VoiceShape v;
    // A bark lasts only 0.16 to 0.22 s; its level peaks at 12 ms for a hard attack, then falls
    // away.
    const float f = rng.Range(330.0f, 420.0f), len = rng.Range(0.16f, 0.22f);
    v.pitch = {{0, f * 1.2f}, {0.04f, f * 1.3f}, {len, f * 0.7f}};
    v.level = {{0, 0}, {0.012f, 1.0f}, {0.07f, 0.7f}, {len, 0}};
    v.f1 = {{0, 700.0f}, {len, 500.0f}};
    v.f2 = {{0, 1500.0f}, {len, 1100.0f}};
    v.f3 = {{0, 2800.0f}};
    v.q = 3.5f;
    v.breath = 0.3f;
    v.jitter = 0.01f;
    v.brightness = 0.9f;
    return Voice(v, rng);
}

Wave GooseHonk(Rng& rng) {
    VoiceShape v;
    const float f = rng.Range(280.0f, 360.0f), len = rng.Range(0.18f, 0.28f);
    // Pitch jumps from 0.8 f to 1.1 f in the first 50 ms, then settles back to f by the end.
    v.pitch = {{0, f * 0.8f}, {0.05f, f * 1.1f}, {len, f}};
    v.level = {{0, 0}, {0.02f, 1.0f}, {len * 0.7f, 0.8f}, {len, 0}};
    v.f1 = {{0, 650.0f}};
    v.f2 = {{0, 1300.0f}, {len, 1600.0f}};
    v.f3 = {{0, 2700.0f}};
    v.q = 7.0f;
    v.breath = 0.06f;
    v.brightness = 1.0f;
    return Voice(v, rng);
}

Wave ElkCall(Rng& rng) {
    VoiceShape v;
    // Only the pitch is random; the length is fixed at 2.0 s, which fits the 2.6 s shot ElkEffect
    // places it in at 0.05 s.
    const float f = rng.Range(120.0f, 140.0f), len = 2.0f;
    // A long, hoarse moan that slides down and fades into breath.
    v.pitch = {{0, f}, {0.3f, f * 1.25f}, {1.3f, f * 0.95f}, {len, f * 0.7f}};
    v.level = {{0, 0}, {0.25f, 1.0f}, {1.2f, 0.8f}, {len, 0}};
    v.f1 = {{0, 350.0f}, {0.4f, 550.0f}, {len, 300.0f}};
    v.f2 = {{0, 800.0f}, {0.4f, 950.0f}, {len, 700.0f}};
    v.f3 = {{0, 2300.0f}};
    v.q = 4.0f;
    v.breath = 0.25f;
    v.jitter = 0.006f;
    v.brightness = 0.5f;
    return Voice(v, rng);
}

Wave HenCluck(Rng& rng) {
    VoiceShape v;
    const float f = rng.Range(380.0f, 460.0f), len = rng.Range(0.07f, 0.11f);
    // Pitch falls from 1.2 f to f over the 70 to 110 ms cluck.
    v.pitch = {{0, f * 1.2f}, {len, f}};
    v.level = {{0, 0}, {0.01f, 1.0f}, {len, 0}};
    v.f1 = {{0, 900.0f}};
    v.f2 = {{0, 1800.0f}};
    v.f3 = {{0, 3000.0f}};
    v.q = 4.0f;
    v.breath = 0.2f;
    v.brightness = 0.9f;
    return Voice(v, rng);
}

Wave SheepBleat(Rng& rng) {
    VoiceShape v;
    const float f = rng.Range(260.0f, 320.0f), len = rng.Range(0.7f, 0.9f);
    // Pitch sags by 8 % over the bleat.
    v.pitch = {{0, f}, {len, f * 0.92f}};
    v.level = {{0, 0}, {0.05f, 1.0f}, {len * 0.8f, 0.7f}, {len, 0}};
    v.f1 = {{0, 600.0f}, {len, 700.0f}};
    v.f2 = {{0, 1700.0f}, {len, 1500.0f}};
    v.f3 = {{0, 2800.0f}};
    v.q = 5.0f;
    v.breath = 0.1f;
    // This is the only animal here given vibrato: 9 Hz at 5 % depth.
    v.vibratoHz = 9.0f; // the bleat's tremble
    v.vibratoDepth = 0.05f;
    v.brightness = 0.7f;
    return Voice(v, rng);
}

} // namespace snd
