// Hands what a frame has submitted so far to the driver every so many triangles.
// Mesa's llvmpipe gathers the triangles it is given into screen tiles and has its
// threads rasterize them only when the gathered scene is handed over (a flush, the
// swap, or a full scene): without a flush before the swap, a frame is first all
// gathered on the calling thread and then all rasterized, one after the other.
// Handed over in parts, one part is rasterized while the next is being submitted.
// A GPU driver just sends its command buffer a little sooner. glFlush changes no
// pixel, so the picture is the same with or without it.
#pragma once

#include <cstddef>

class SubmissionPacer {
 public:
  // About a third of a busy frame of the real town: fewer flushes leave the
  // rasterizer idle longer at the start of a frame, more cost a hand-over each.
  static constexpr size_t DefaultTriangles = 40000;
  // The most triangles one draw call submits: llvmpipe takes in the whole of a
  // call before any of it is handed over, and a call of millions of triangles (a
  // hostile model's single run, or a group of tiles filled with its copies) takes
  // gigabytes to bin. Real models' runs of one texture hold a few thousand.
  static constexpr size_t MostTrianglesPerCall = 65536;

  // Past this many triangles handed over in one frame, the frame waits for the
  // driver to draw them before it goes on. llvmpipe queues the parts it is handed,
  // and a frame of a billion small triangles submitted faster than they are
  // rasterized would queue gigabytes of them; real frames hand over well under a
  // million, and never wait.
  static constexpr size_t MostTrianglesQueued = 2000000;

  // Counts triangles just submitted, flushing once enough have gathered since the last flush.
  void Submitted(size_t triangles) {
    pending += triangles;
    frameTriangles += triangles;
    if (every != 0 && pending >= every) Flush();
  }
  // A new frame: what the last one left is on its way with the swap.
  void StartFrame() {
    pending = 0;
    queued = 0;
    flushes = 0;
    frameTriangles = 0;
  }
  // Hands over what was submitted since the last flush, whatever its size.
  void HandOver() {
    if (every != 0) Flush();
  }
  int Flushes() const { return flushes; }
  // Told since the frame began.
  size_t FrameTriangles() const { return frameTriangles; }

  size_t every = DefaultTriangles;  // 0: never flush

 private:
  void Flush();

  size_t pending = 0;
  size_t queued = 0;  // handed over since the frame began or last waited
  int flushes = 0;
  size_t frameTriangles = 0;
};
