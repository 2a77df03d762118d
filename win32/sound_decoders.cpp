/*
 * Decodes a sound file into pieces of 16-bit PCM, each handed to a callback with its time in
 * seconds, through DirectShow or Media Foundation. DecodeSound picks the order of the two and
 * passes their pieces through a TrueTimeline before the caller gets them. Either decoder first
 * announces the format through `opened`, then delivers pieces until the file ends, decoding fails
 * or the callback returns false. DirectShow pushes the pieces from its own streaming thread, while
 * Media Foundation is read in a loop on the calling thread, so the callback must work on both.
 */
#include "win32/sound_decoders.h"

#include <dshow.h>
#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <mmreg.h>
#include <qedit.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "lesson/recording_trim.h"
#include "win32/true_timeline.h"

namespace vellumo::win32 {
namespace {

// The sample grabber, the renderer that drops what it is given and the grabber's callback, whose
// identities the headers do not declare.
constexpr GUID kSampleGrabber{
    0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
constexpr GUID kNullRenderer{
    0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
constexpr GUID kSampleGrabberCallback{
    0x0579154a, 0x2b53, 0x4994, {0xb0, 0xd0, 0xe7, 0x73, 0x14, 0x8e, 0xff, 0x85}};
constexpr double kUnitsPerSecond = 1e7;  // DirectShow's 100-nanosecond units

// Takes null as well and leaves null behind, so the decoders can release everything at their end,
// however far they got.
template <class T>
void Release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// The pin found keeps the reference that Next gave it, and the caller releases it; pins passed
// over are released here. Null when there is none in that direction.
IPin* FirstPin(IBaseFilter* filter, PIN_DIRECTION direction) {
  IEnumPins* pins = nullptr;
  if (FAILED(filter->EnumPins(&pins))) return nullptr;
  IPin* found = nullptr;
  for (IPin* pin = nullptr; found == nullptr && pins->Next(1, &pin, nullptr) == S_OK;) {
    PIN_DIRECTION its{};
    if (SUCCEEDED(pin->QueryDirection(&its)) && its == direction) {
      found = pin;
    } else {
      pin->Release();
    }
  }
  pins->Release();
  return found;
}

// When the graph refuses the filter, *filter is still set and still the caller's to release.
HRESULT AddFilter(IGraphBuilder* graph, REFCLSID type, const wchar_t* name, IBaseFilter** filter) {
  const HRESULT made = CoCreateInstance(type, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(filter));
  return FAILED(made) ? made : graph->AddFilter(*filter, name);
}

// Connects `from`'s output to `to`'s input, with whatever filters DirectShow puts between them.
bool Join(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to) {
  IPin* out = FirstPin(from, PINDIR_OUTPUT);
  IPin* in = FirstPin(to, PINDIR_INPUT);
  const bool joined = out != nullptr && in != nullptr && SUCCEEDED(graph->Connect(out, in));
  Release(out);
  Release(in);
  return joined;
}

// The grabber's callback: every buffer of samples, on DirectShow's streaming thread, handed on
// until the pieces are not wanted any more; then the graph's waiting thread is woken to stop it.
// It lives as long as its decoding, so it counts no references; COM never deletes it through its
// interface, which has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Grabber final : public ISampleGrabberCB {
#pragma GCC diagnostic pop
 public:
  // `pieces` is kept by reference and must outlive the grabber. The event is manual-reset: once
  // set it stays set, for BufferCB and for the waiting thread alike.
  Grabber(const SoundPieces& pieces, double fromSeconds)
      : pieces_(pieces), from_(fromSeconds), enough_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Grabber() {
    CloseHandle(enough_);
  }
  Grabber(const Grabber&) = delete;
  Grabber& operator=(const Grabber&) = delete;
  // Set once the pieces are not wanted any more.
  HANDLE Enough() const {
    return enough_;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID type, void** object) override {
    if (type == IID_IUnknown || type == kSampleGrabberCallback) {
      *object = static_cast<ISampleGrabberCB*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return 1;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    return 1;
  }
  // Not called: SetCallback is given 1, which selects BufferCB.
  HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample*) override {
    return E_NOTIMPL;
  }
  // A graph started at a point counts its times from there.
  HRESULT STDMETHODCALLTYPE BufferCB(double time, BYTE* bytes, LONG length) override {
    // Buffers that still arrive after the last wanted one are dropped, with S_OK so that the
    // stream does not see an error.
    if (WaitForSingleObject(enough_, 0) == WAIT_OBJECT_0) return S_OK;
    // `length` counts bytes and a sample takes two, with the channels interleaved: 4096 bytes are
    // 2048 samples, or 1024 stereo frames. The span points into DirectShow's buffer and holds only
    // during the call.
    const std::span<const std::int16_t> samples(reinterpret_cast<const std::int16_t*>(bytes),
                                                static_cast<std::size_t>(length / 2));
    // Decoding from 30 s, a buffer timed 0.5 is handed on as 30.5.
    if (!pieces_(samples, from_ + time)) SetEvent(enough_);
    return S_OK;
  }

 private:
  const SoundPieces& pieces_;
  double from_;
  HANDLE enough_;
};

// Waits, sleeping, until the graph has run to the end (or failed) or the pieces are enough.
void WaitForTheEnd(IMediaEventEx* events, HANDLE enough) {
  // The handle belongs to the graph and must not be closed here.
  OAEVENT ready = 0;
  if (FAILED(events->GetEventHandle(&ready))) return;
  const std::array<HANDLE, 2> wakers{reinterpret_cast<HANDLE>(ready), enough};
  for (;;) {
    // Index 0 is the graph's event. Anything else, `enough` or a failed wait, ends the waiting.
    if (WaitForMultipleObjects(2, wakers.data(), FALSE, INFINITE) != WAIT_OBJECT_0) return;
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    // Empties the whole queue on each wake, as one signal can stand for several events. Events
    // other than the three endings are freed and passed over.
    while (events->GetEvent(&code, &first, &second, 0) == S_OK) {
      events->FreeEventParams(code, first, second);
      if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT) return;
    }
  }
}

// Builds source, grabber and sink into a graph, runs it and blocks until the end. The calling
// thread must have COM initialised. False means that `opened` was not called, so another decoder
// can still be tried; after `opened` the result is true.
bool DecodeWithDirectShow(const std::wstring& file, double fromSeconds,
                          const std::function<void(const SoundFormat&)>& opened,
                          const SoundPieces& pieces) {
  Grabber grabber(pieces, fromSeconds);
  IGraphBuilder* graph = nullptr;
  IBaseFilter* source = nullptr;
  IBaseFilter* grabbing = nullptr;
  IBaseFilter* sink = nullptr;
  ISampleGrabber* samples = nullptr;
  IMediaControl* control = nullptr;
  IMediaEventEx* events = nullptr;
  bool ok =
      SUCCEEDED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&graph))) &&
      SUCCEEDED(AddFilter(graph, kSampleGrabber, L"samples", &grabbing)) &&
      SUCCEEDED(AddFilter(graph, kNullRenderer, L"sink", &sink)) &&
      SUCCEEDED(grabbing->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&samples)));
  if (ok) {
    // Set before the pins are joined, because this type makes DirectShow put a decoder between the
    // source and the grabber. It asks for PCM but not for a sample size, so the 16 bits are
    // checked after joining.
    AM_MEDIA_TYPE wanted{};
    wanted.majortype = MEDIATYPE_Audio;
    wanted.subtype = MEDIASUBTYPE_PCM;
    wanted.formattype = FORMAT_WaveFormatEx;
    samples->SetMediaType(&wanted);
    samples->SetBufferSamples(FALSE);
    samples->SetOneShot(FALSE);
    samples->SetCallback(&grabber, 1);
    ok = SUCCEEDED(graph->AddSourceFilter(file.c_str(), L"recording", &source)) &&
         Join(graph, source, grabbing) && Join(graph, grabbing, sink);
  }
  SoundFormat format;
  AM_MEDIA_TYPE got{};
  if (ok && SUCCEEDED(samples->GetConnectedMediaType(&got))) {
    if (got.formattype == FORMAT_WaveFormatEx && got.cbFormat >= sizeof(WAVEFORMATEX)) {
      const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(got.pbFormat);
      format.sampleRate = static_cast<int>(wave->nSamplesPerSec);
      format.channels = wave->nChannels;
      ok = wave->wBitsPerSample == 16 && format.sampleRate > 0 && format.channels > 0;
    } else {
      ok = false;
    }
    // GetConnectedMediaType hands over the format block and pUnk, so both are freed here, after
    // the last use of `wave`.
    CoTaskMemFree(got.pbFormat);
    if (got.pUnk != nullptr) got.pUnk->Release();
  } else {
    ok = false;
  }
  if (ok) {
    IMediaSeeking* seeking = nullptr;
    if (SUCCEEDED(graph->QueryInterface(IID_PPV_ARGS(&seeking)))) {
      LONGLONG duration = 0;
      if (SUCCEEDED(seeking->GetDuration(&duration))) {
        // Without a duration, format.seconds keeps its initial value and decoding goes on.
        format.seconds = static_cast<double>(duration) / kUnitsPerSecond;
      }
      // The start is set before Run: 2.5 s become 25,000,000 units. At zero the graph is left at
      // its beginning.
      LONGLONG from = std::llround(fromSeconds * kUnitsPerSecond);
      if (from > 0) {
        seeking->SetPositions(&from, AM_SEEKING_AbsolutePositioning, nullptr,
                              AM_SEEKING_NoPositioning);
      }
    }
    Release(seeking);
    // No clock: the samples arrive as fast as they are decoded.
    IMediaFilter* timing = nullptr;
    if (SUCCEEDED(graph->QueryInterface(IID_PPV_ARGS(&timing)))) timing->SetSyncSource(nullptr);
    Release(timing);
    ok = SUCCEEDED(graph->QueryInterface(IID_PPV_ARGS(&control))) &&
         SUCCEEDED(graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)));
  }
  if (ok) {
    // Called before Run, so the receiver knows the format before the first piece comes in on the
    // streaming thread.
    opened(format);
    if (SUCCEEDED(control->Run())) WaitForTheEnd(events, grabber.Enough());
    // The grabber wants no more: a streaming thread in it now returns at once, so stopping the
    // graph never waits on a piece held back.
    SetEvent(grabber.Enough());
    control->Stop();
  }
  // The grabber lives on this function's stack, so the filter has to let go of it before the
  // return.
  if (samples != nullptr) samples->SetCallback(nullptr, 1);
  Release(events);
  Release(control);
  Release(samples);
  Release(sink);
  Release(grabbing);
  Release(source);
  Release(graph);
  return ok;
}

// Pulls samples one by one on the calling thread. As with DirectShow, false means that `opened`
// was not called. Once MFStartup has succeeded there is no early return, so MFShutdown always
// follows, after the interfaces are released.
bool DecodeWithMediaFoundation(const std::wstring& file, double fromSeconds,
                               const std::function<void(const SoundFormat&)>& opened,
                               const SoundPieces& pieces) {
  if (FAILED(MFStartup(MF_VERSION, MFSTARTUP_LITE))) return false;
  constexpr DWORD kAudio = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);
  IMFSourceReader* reader = nullptr;
  IMFMediaType* wanted = nullptr;
  IMFMediaType* got = nullptr;
  // All streams are switched off before the first audio stream is switched on, so that the reader
  // does not decode any others. The type asked for is partial; the one read back carries the
  // sample rate and channels too.
  bool ok = SUCCEEDED(MFCreateSourceReaderFromURL(file.c_str(), nullptr, &reader)) &&
            SUCCEEDED(reader->SetStreamSelection(static_cast<DWORD>(MF_SOURCE_READER_ALL_STREAMS),
                                                 FALSE)) &&
            SUCCEEDED(reader->SetStreamSelection(kAudio, TRUE)) &&
            SUCCEEDED(MFCreateMediaType(&wanted)) &&
            SUCCEEDED(wanted->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio)) &&
            SUCCEEDED(wanted->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM)) &&
            SUCCEEDED(wanted->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16)) &&
            SUCCEEDED(reader->SetCurrentMediaType(kAudio, nullptr, wanted)) &&
            SUCCEEDED(reader->GetCurrentMediaType(kAudio, &got));
  SoundFormat format;
  if (ok) {
    // A missing attribute reads as 0 and so fails the check below.
    const UINT32 bits = MFGetAttributeUINT32(got, MF_MT_AUDIO_BITS_PER_SAMPLE, 0);
    format.sampleRate =
        static_cast<int>(MFGetAttributeUINT32(got, MF_MT_AUDIO_SAMPLES_PER_SECOND, 0));
    format.channels = static_cast<int>(MFGetAttributeUINT32(got, MF_MT_AUDIO_NUM_CHANNELS, 0));
    ok = bits == 16 && format.sampleRate > 0 && format.channels > 0;
  }
  if (ok) {
    PROPVARIANT length;
    PropVariantInit(&length);
    if (SUCCEEDED(reader->GetPresentationAttribute(static_cast<DWORD>(MF_SOURCE_READER_MEDIASOURCE),
                                                   MF_PD_DURATION, &length))) {
      // Media Foundation counts in 100-nanosecond units too, so the same constant serves.
      format.seconds = static_cast<double>(length.uhVal.QuadPart) / kUnitsPerSecond;
    }
    PropVariantClear(&length);
    if (fromSeconds > 0) {
      // GUID_NULL stands for 100-nanosecond units, which must come as VT_I8. The reader may not
      // land exactly on the time asked for; the stamp of each sample tells where it really is.
      PROPVARIANT at;
      PropVariantInit(&at);
      at.vt = VT_I8;
      at.hVal.QuadPart = std::llround(fromSeconds * kUnitsPerSecond);
      reader->SetCurrentPosition(GUID_NULL, at);
    }
    opened(format);
    bool wanting = true;
    for (DWORD flags = 0; wanting && (flags & MF_SOURCE_READERF_ENDOFSTREAM) == 0;) {
      IMFSample* sample = nullptr;
      LONGLONG stamp = 0;
      if (FAILED(reader->ReadSample(kAudio, 0, nullptr, &flags, &stamp, &sample))) break;
      IMFMediaBuffer* buffer = nullptr;
      // ReadSample can succeed without a sample, at the end of the stream or at a gap; the loop
      // then goes by `flags`.
      if (sample != nullptr && SUCCEEDED(sample->ConvertToContiguousBuffer(&buffer))) {
        BYTE* bytes = nullptr;
        DWORD used = 0;
        if (SUCCEEDED(buffer->Lock(&bytes, nullptr, &used))) {
          // Stamps count from the start of the file, so fromSeconds is not added here as it is in
          // BufferCB. The bytes are valid only until Unlock, so a receiver that keeps them must
          // copy them.
          wanting = pieces({reinterpret_cast<const std::int16_t*>(bytes), used / 2},
                           static_cast<double>(stamp) / kUnitsPerSecond);
          buffer->Unlock();
        }
      }
      Release(buffer);
      Release(sample);
    }
  }
  Release(got);
  Release(wanted);
  Release(reader);
  MFShutdown();
  return ok;
}

}  // namespace

bool DecodeSound(const std::wstring& file, SoundDecoders decoders, double fromSeconds,
                 const std::function<void(const SoundFormat&)>& opened, const SoundPieces& pieces) {
  // Found once and shared by both attempts, as it depends on the file alone.
  const RecordingTrim trim = FindRecordingTrimOfFile(std::filesystem::path(file));
  // Each decoder tried afresh: what one left out says nothing of the next.
  const auto onTrueTimeline = [&](auto decode) {
    TrueTimeline timeline(trim);
    return decode(
        file, fromSeconds,
        [&](const SoundFormat& format) {
          // The timeline learns the format before the caller does, and before any samples reach
          // HandOn.
          timeline.Opened(format);
          opened(format);
        },
        [&](std::span<const std::int16_t> samples, double atSeconds) {
          // HandOn's answer goes back to the decoder as the sign to go on or stop.
          return timeline.HandOn(samples, atSeconds, pieces);
        });
  };
  const auto directShow = [&] { return onTrueTimeline(DecodeWithDirectShow); };
  const auto mediaFoundation = [&] { return onTrueTimeline(DecodeWithMediaFoundation); };
  switch (decoders) {
    case SoundDecoders::kDirectShowThenMediaFoundation:
      // The second decoder runs only when the first returned false, which it does before calling
      // `opened`; the caller therefore hears of one format at most.
      return directShow() || mediaFoundation();
    case SoundDecoders::kMediaFoundationOnly:
      return mediaFoundation();
    case SoundDecoders::kMediaFoundationThenDirectShow:
      return mediaFoundation() || directShow();
  }
  // Reached only with a value that is none of the enumerators above.
  return false;
}

}  // namespace vellumo::win32
