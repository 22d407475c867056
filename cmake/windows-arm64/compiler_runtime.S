// What the compiler's own runtime gives the other DLLs, which Debian has not
// for ARM64 Windows. memcpy and memset are here, not imported, so that the
// DLL imports what the x64 one does and no more (gcc inlines them there).

  .text

// The stack probe, called with the frame's size / 16 in x15 before a frame
// of a page or more: it touches each page from the top down, so that each
// reaches the guard page in turn and the stack grows, and keeps x15 and
// every register but x16, x17 and the flags.
  .globl __chkstk
  .p2align 2
__chkstk:
  lsl x16, x15, #4
  mov x17, sp
1:
  cmp x16, #4096
  b.ls 2f
  sub x17, x17, #4096
  ldr xzr, [x17]
  sub x16, x16, #4096
  b 1b
2:
  sub x17, x17, x16
  ldr xzr, [x17]
  ret

// memcpy(destination x0, source x1, size x2), returning the destination.
  .globl memcpy
  .p2align 2
memcpy:
  mov x3, x0
  cbz x2, 2f
1:
  ldrb w4, [x1], #1
  strb w4, [x3], #1
  subs x2, x2, #1
  b.ne 1b
2:
  ret

// memset(destination x0, byte w1, size x2), returning the destination.
  .globl memset
  .p2align 2
memset:
  mov x3, x0
  cbz x2, 2f
1:
  strb w1, [x3], #1
  subs x2, x2, #1
  b.ne 1b
2:
  ret
