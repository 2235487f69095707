#pragma once

namespace zelvor::core {

// The library's numbered transfer records: empty types that carry nothing yet.
template <int Number> struct TransferRecord {};

using TransferRecord01 = TransferRecord<1>;
using TransferRecord02 = TransferRecord<2>;
using TransferRecord03 = TransferRecord<3>;
using TransferRecord04 = TransferRecord<4>;
using TransferRecord05 = TransferRecord<5>;
using TransferRecord06 = TransferRecord<6>;
using TransferRecord07 = TransferRecord<7>;
using TransferRecord08 = TransferRecord<8>;
using TransferRecord09 = TransferRecord<9>;
using TransferRecord10 = TransferRecord<10>;
using TransferRecord11 = TransferRecord<11>;
using TransferRecord12 = TransferRecord<12>;
using TransferRecord13 = TransferRecord<13>;
using TransferRecord14 = TransferRecord<14>;
using TransferRecord15 = TransferRecord<15>;
using TransferRecord16 = TransferRecord<16>;
using TransferRecord17 = TransferRecord<17>;
using TransferRecord18 = TransferRecord<18>;
using TransferRecord19 = TransferRecord<19>;
using TransferRecord20 = TransferRecord<20>;
using TransferRecord21 = TransferRecord<21>;
using TransferRecord22 = TransferRecord<22>;
using TransferRecord23 = TransferRecord<23>;
using TransferRecord24 = TransferRecord<24>;
using TransferRecord25 = TransferRecord<25>;

} // namespace zelvor::core
