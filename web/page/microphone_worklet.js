'use strict';
// The microphone as the program hears it: one channel at the rate it asks for (the context runs
// at the device's), each output sample the mean of the input samples it stands for. Posted in
// pieces of a tenth of a second while listening.
class MicrophoneListener extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.step = sampleRate / options.processorOptions.rate;
    this.listening = false;
    this.sum = 0;
    this.count = 0;
    this.until = this.step;
    this.at = 0;
    this.piece = new Float32Array(Math.round(options.processorOptions.rate / 10));
    this.filled = 0;
    this.port.onmessage = (event) => {
      this.listening = event.data === 'listen';
      this.filled = 0;
    };
  }

  process(inputs) {
    const input = inputs[0];
    if (!this.listening || !input || input.length === 0) return true;
    const channels = input.length;
    for (let i = 0; i < input[0].length; ++i) {
      let value = 0;
      for (let c = 0; c < channels; ++c) value += input[c][i];
      this.sum += value / channels;
      this.count += 1;
      this.at += 1;
      if (this.at < this.until) continue;
      this.until += this.step;
      this.piece[this.filled++] = this.sum / this.count;
      this.sum = 0;
      this.count = 0;
      if (this.filled === this.piece.length) {
        this.port.postMessage(this.piece.slice());
        this.filled = 0;
      }
    }
    return true;
  }
}

registerProcessor('vellumo-microphone', MicrophoneListener);
