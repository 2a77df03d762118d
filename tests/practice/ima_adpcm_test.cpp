/*
 * Encodes float samples as an IMA ADPCM wave and decodes them again, checking length, size and
 * noise, then checks which inputs the reader refuses. The coding loses detail, so samples are
 * compared by signal-to-noise ratio and not for equality.
 */
#include "practice/ima_adpcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace vellumo {
namespace {

TEST(ImaAdpcm, ATakeReadsBackCloseToWhatWasKeptAtAQuarterOfItsSize) {
  // Just over two seconds at 16 kHz. The odd 123 samples make an uneven length, and the reader
  // must return exactly that many, without padding.
  std::vector<float> samples(16000 * 2 + 123);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / 16000;
    // A 220 Hz tone that swells and fades plus a weak 1800 Hz one; the peak stays below 0.7, so
    // nothing clips.
    samples[i] = static_cast<float>(0.6 * std::sin(2 * 3.14159265 * 220 * t) * std::sin(3 * t) +
                                    0.1 * std::sin(2 * 3.14159265 * 1800 * t));
  }
  const std::string wave = ImaAdpcmWave(samples, 16000);
  EXPECT_LT(wave.size(), samples.size() * 2 / 3);  // 16-bit PCM would be twice the samples
  const std::optional<std::vector<float>> back = ReadImaAdpcmWave(wave);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), samples.size());
  double signal = 0;
  double error = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    signal += samples[i] * samples[i];
    error += std::pow((*back)[i] - samples[i], 2);
  }
  // 20 dB means the signal's energy is over 100 times that of the error.
  EXPECT_GT(10 * std::log10(signal / error), 20.0);  // dB of signal over coding noise
  if (const char* out = std::getenv("VELLUMO_KEEP_ADPCM")) {
    std::ofstream(out, std::ios::binary) << wave;
  }
}

TEST(ImaAdpcm, RefusesWhatItDidNotMake) {
  EXPECT_EQ(ReadImaAdpcmWave(""), std::nullopt);
  EXPECT_EQ(ReadImaAdpcmWave("RIFF\x10\0\0\0WAVEfmt "), std::nullopt);
  std::string wave = ImaAdpcmWave(std::vector<float>(1000, 0.25F), 16000);
  // The intact wave is accepted first, so the refusals below come from the missing 10 bytes and
  // the changed format byte.
  EXPECT_TRUE(ReadImaAdpcmWave(wave).has_value());
  EXPECT_EQ(ReadImaAdpcmWave(wave.substr(0, wave.size() - 10)), std::nullopt);
  wave[20] = 1;  // PCM, not IMA ADPCM
  EXPECT_EQ(ReadImaAdpcmWave(wave), std::nullopt);
  // An empty take is valid: it reads back as a value, not as a refusal.
  EXPECT_TRUE(ReadImaAdpcmWave(ImaAdpcmWave({}, 16000)).has_value());
}

}  // namespace
}  // namespace vellumo
