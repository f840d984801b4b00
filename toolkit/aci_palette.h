// The toolkit's colour palette for the AutoCAD colour indexes.
#ifndef TESSIMO_TOOLKIT_ACI_PALETTE_H_
#define TESSIMO_TOOLKIT_ACI_PALETTE_H_

// 255 entries, one per colour index 1 to 255 in ascending order: entry 0
// belongs to index 1. Each holds red, green, blue (0 to 255). There is no
// entry for index 0 (by block) or 256 (by layer). Constant data.
extern const int AciPalette[255][3];

#endif  // TESSIMO_TOOLKIT_ACI_PALETTE_H_
