/*
 * Decodes a recording to interleaved 16-bit samples on a thread of its own. Open starts the thread
 * and waits on a promise until one decoder has accepted the file or none has; the decoding then
 * goes on behind it. Both decoders deliver through Append, which passes the samples to pieces_ or
 * adds them to samples_ under mutex_, where Read finds them. The rate, channels and duration are
 * written before the promise is fulfilled, so they can be read without the lock once Open has
 * returned.
 */
#include "win32/decoded_recording.h"

#include <dshow.h>
#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <mmreg.h>
#include <qedit.h>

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
// The longest single wait for the graph to finish, and so about how long a stop can go unnoticed
// there.
constexpr DWORD kStopCheckMs = 100;

// Accepts null and leaves null behind, so the cleanup can run over pointers that a failed step
// never set.
template <class T>
void Release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

// Returns the pin with a reference the caller must release, or null if none has that direction.
// The loop condition tests `found` before asking for the next pin, so the match is not
// overwritten.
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

// If the graph refuses the filter, *filter still holds a reference, and the caller releases it
// either way.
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

}  // namespace

// The grabber's callback: every buffer of samples, on DirectShow's streaming thread. It lives as
// long as its decoding, so it counts no references; COM never deletes it through its interface,
// which has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DecodedRecording::Grabber final : public ISampleGrabberCB {
#pragma GCC diagnostic pop
 public:
  explicit Grabber(DecodedRecording& owner) : owner_(owner) {}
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
  HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample*) override {
    return E_NOTIMPL;
  }
  // The buffer belongs to the grabber filter and is good only during this call; Append copies it
  // or hands it on before returning.
  HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE* bytes, LONG length) override {
    owner_.Append(bytes, length);
    return S_OK;
  }

 private:
  DecodedRecording& owner_;
};

// The thread uses this object's members, so it must end before they go; destroying a std::thread
// that is still joinable would also end the program.
DecodedRecording::~DecodedRecording() {
  stop_ = true;
  if (decoding_.joinable()) decoding_.join();
}

// Call it once per object: starting a second thread over a joinable one ends the program. After
// false the thread may still be finishing, and the destructor joins it.
bool DecodedRecording::Open(const std::wstring& file, Decoders decoders, Pieces pieces) {
  pieces_ = std::move(pieces);
  // The decoder is made, run and let go on the decoding thread, which is all COM sees of it.
  std::promise<bool> opened;
  std::future<bool> ready = opened.get_future();
  // `file` and `decoders` are copied because the thread outlives this call, while `opened` can go
  // by reference because Open waits for its value.
  decoding_ = std::thread([this, file, decoders, &opened] { Decode(file, decoders, opened); });
  return ready.get();
}

void DecodedRecording::Read(
    const std::function<void(std::span<const std::int16_t>, bool complete)>& use) {
  // The span holds only inside `use`, as a later Append may move the samples. `use` must not call
  // Read or Complete on this object, since the mutex is not recursive.
  const std::lock_guard lock(mutex_);
  use(samples_, complete_);
}

bool DecodedRecording::Complete() {
  const std::lock_guard lock(mutex_);
  return complete_;
}

// `length` is in bytes: 4096 bytes are 2048 samples, or 1024 moments of stereo. With pieces_ set
// the callback runs without the lock and must copy what it wants to keep.
void DecodedRecording::Append(const BYTE* bytes, long length) {
  const auto* first = reinterpret_cast<const std::int16_t*>(bytes);
  if (pieces_) {
    pieces_(std::span<const std::int16_t>(first, static_cast<std::size_t>(length / 2)));
    return;
  }
  const std::lock_guard lock(mutex_);
  samples_.insert(samples_.end(), first, first + length / 2);
}

void DecodedRecording::Decode(const std::wstring& file, Decoders decoders,
                              std::promise<bool>& opened) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  bool decoded = false;
  // The second decoder runs only if the first returned false, that is, left the promise unset;
  // setting a promise twice throws.
  switch (decoders) {
    case Decoders::kDirectShowThenMediaFoundation:
      decoded = DecodeWithDirectShow(file, opened) || DecodeWithMediaFoundation(file, opened);
      break;
    case Decoders::kMediaFoundationThenDirectShow:
      decoded = DecodeWithMediaFoundation(file, opened) || DecodeWithDirectShow(file, opened);
      break;
    case Decoders::kMediaFoundationOnly:
      decoded = DecodeWithMediaFoundation(file, opened);
      break;
  }
  if (!decoded) opened.set_value(false);
  {
    const std::lock_guard lock(mutex_);
    complete_ = true;
  }
  CoUninitialize();
}

void DecodedRecording::ReserveForDuration() {
  if (pieces_) return;
  const std::lock_guard lock(mutex_);
  // A minute of stereo at 44100 Hz is 5,292,000 samples, and the extra hundredth makes it
  // 5,344,920. The margin covers a slightly short duration, so that the vector need not be copied
  // to a larger block while Read waits. An unknown duration is 0 and reserves nothing.
  samples_.reserve(static_cast<std::size_t>(duration_ * sampleRate_ * channels_ * 1.01));
}

bool DecodedRecording::DecodeWithDirectShow(const std::wstring& file, std::promise<bool>& opened) {
  Grabber grabber(*this);
  IGraphBuilder* graph = nullptr;
  IBaseFilter* source = nullptr;
  IBaseFilter* grabbing = nullptr;
  IBaseFilter* sink = nullptr;
  ISampleGrabber* samples = nullptr;
  IMediaControl* control = nullptr;
  IMediaEvent* events = nullptr;
  bool ok =
      SUCCEEDED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&graph))) &&
      SUCCEEDED(AddFilter(graph, kSampleGrabber, L"samples", &grabbing)) &&
      SUCCEEDED(AddFilter(graph, kNullRenderer, L"sink", &sink)) &&
      SUCCEEDED(grabbing->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&samples)));
  if (ok) {
    // The type must be set before the pins are joined: it is what makes DirectShow put a decoder
    // between the source and the grabber. It leaves the sample size open, so that is checked after
    // the connection.
    AM_MEDIA_TYPE wanted{};
    wanted.majortype = MEDIATYPE_Audio;
    wanted.subtype = MEDIASUBTYPE_PCM;
    wanted.formattype = FORMAT_WaveFormatEx;
    samples->SetMediaType(&wanted);
    samples->SetBufferSamples(FALSE);
    samples->SetOneShot(FALSE);
    // The 1 selects BufferCB rather than SampleCB.
    samples->SetCallback(&grabber, 1);
    ok = SUCCEEDED(graph->AddSourceFilter(file.c_str(), L"recording", &source)) &&
         Join(graph, source, grabbing) && Join(graph, grabbing, sink);
  }
  AM_MEDIA_TYPE got{};
  if (ok && SUCCEEDED(samples->GetConnectedMediaType(&got))) {
    if (got.formattype == FORMAT_WaveFormatEx && got.cbFormat >= sizeof(WAVEFORMATEX)) {
      const auto* format = reinterpret_cast<const WAVEFORMATEX*>(got.pbFormat);
      sampleRate_ = static_cast<int>(format->nSamplesPerSec);
      channels_ = format->nChannels;
      ok = format->wBitsPerSample == 16 && sampleRate_ > 0 && channels_ > 0;
    } else {
      ok = false;
    }
    // The format block was allocated for the caller, and `format` points into it, so it is freed
    // only after the values are taken.
    CoTaskMemFree(got.pbFormat);
    if (got.pUnk != nullptr) got.pUnk->Release();
  } else {
    ok = false;
  }
  if (ok) {
    IMediaSeeking* seeking = nullptr;
    LONGLONG duration = 0;
    // A file without a known duration is still decoded; duration_ just stays 0.
    if (SUCCEEDED(graph->QueryInterface(IID_PPV_ARGS(&seeking))) &&
        SUCCEEDED(seeking->GetDuration(&duration))) {
      duration_ = static_cast<double>(duration) / kUnitsPerSecond;
    }
    Release(seeking);
    ReserveForDuration();
    // No clock: the samples arrive as fast as they are decoded.
    IMediaFilter* timing = nullptr;
    if (SUCCEEDED(graph->QueryInterface(IID_PPV_ARGS(&timing)))) timing->SetSyncSource(nullptr);
    Release(timing);
    ok = SUCCEEDED(graph->QueryInterface(IID_PPV_ARGS(&control))) &&
         SUCCEEDED(graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events))) &&
         SUCCEEDED(control->Run());
  }
  if (ok) {
    opened.set_value(true);  // `opened` is gone from here on
    long code = 0;
    // E_ABORT means only that the wait timed out with the graph still running; any other result
    // ends the loop.
    while (!stop_ && events->WaitForCompletion(kStopCheckMs, &code) == E_ABORT) {
    }
    control->Stop();
  }
  // The grabber is a local of this function and counts no references, so the filter must let go of
  // it before it goes out of scope.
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

bool DecodedRecording::DecodeWithMediaFoundation(const std::wstring& file,
                                                 std::promise<bool>& opened) {
  if (FAILED(MFStartup(MF_VERSION, MFSTARTUP_LITE))) return false;
  constexpr DWORD kAudio = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);
  IMFSourceReader* reader = nullptr;
  IMFMediaType* wanted = nullptr;
  IMFMediaType* got = nullptr;
  // All streams are switched off before the audio is switched on, so that no video is read. The
  // wanted type names only PCM and 16 bits; the reader fills in the rate and channels, which are
  // then read back from `got`.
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
  if (ok) {
    // A missing attribute reads as 0, which fails the check below and leaves the file to the next
    // decoder, if there is one.
    const UINT32 bits = MFGetAttributeUINT32(got, MF_MT_AUDIO_BITS_PER_SAMPLE, 0);
    sampleRate_ = static_cast<int>(MFGetAttributeUINT32(got, MF_MT_AUDIO_SAMPLES_PER_SECOND, 0));
    channels_ = static_cast<int>(MFGetAttributeUINT32(got, MF_MT_AUDIO_NUM_CHANNELS, 0));
    ok = bits == 16 && sampleRate_ > 0 && channels_ > 0;
  }
  if (ok) {
    PROPVARIANT length;
    PropVariantInit(&length);
    if (SUCCEEDED(reader->GetPresentationAttribute(static_cast<DWORD>(MF_SOURCE_READER_MEDIASOURCE),
                                                   MF_PD_DURATION, &length))) {
      duration_ = static_cast<double>(length.uhVal.QuadPart) / kUnitsPerSecond;
    }
    PropVariantClear(&length);
    ReserveForDuration();
    opened.set_value(true);  // `opened` is gone from here on
    for (DWORD flags = 0; !stop_ && (flags & MF_SOURCE_READERF_ENDOFSTREAM) == 0;) {
      IMFSample* sample = nullptr;
      // A read that fails midway ends the decoding with the samples so far, and the result stays
      // true because the promise has been kept.
      if (FAILED(reader->ReadSample(kAudio, 0, nullptr, &flags, nullptr, &sample))) break;
      IMFMediaBuffer* buffer = nullptr;
      // A successful read can bring no sample, at a gap or at the end of the stream, so the
      // pointer is tested as well.
      if (sample != nullptr && SUCCEEDED(sample->ConvertToContiguousBuffer(&buffer))) {
        BYTE* bytes = nullptr;
        DWORD used = 0;
        if (SUCCEEDED(buffer->Lock(&bytes, nullptr, &used))) {
          Append(bytes, static_cast<long>(used));
          buffer->Unlock();
        }
      }
      Release(buffer);
      Release(sample);
    }
  }
  // Media Foundation's objects are released before MFShutdown closes the platform they belong to.
  Release(got);
  Release(wanted);
  Release(reader);
  MFShutdown();
  return ok;
}

}  // namespace vellumo::win32
