// tests/signatur/stellungen.h - the search suite: ten openings, ten middlegames, ten endgames. The signature
// test and the search benchmarks search these positions.
#pragma once

// Each string is a FEN record with six space-separated fields: piece placement from rank 8 down,
// side to move, castling rights, en passant square, halfmove clock and fullmove number. A "-"
// stands for no castling right or no en passant square, and the four Chess960-free letters KQkq
// name the usual rooks. The element count comes from the initialiser, so a position added here
// lengthens the array for every user. Being an inline variable, the array has one definition
// shared by all translation units that include the header.
inline constexpr const char* Stellungen[] = {
    // Openings
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
    "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
    "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqk2r/pppp1ppp/4pn2/8/1bPP4/2N5/PP2PPPP/R1BQKBNR w KQkq - 2 4",
    "rnbqkb1r/pp3ppp/3p1n2/4p3/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6",
    "rnbqk2r/ppp1ppbp/3p1np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR w KQkq - 0 5",
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
    "rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq - 0 2",
    // Middlegames
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1bq1rk1/pp2bppp/2n2n2/3p4/3P4/2NB1N2/PP3PPP/R1BQ1RK1 w - - 0 10",
    "r2q1rk1/1b1nbppp/pp1ppn2/8/2PNP3/1PN3P1/PB3PBP/R2Q1RK1 w - - 0 12",
    "2rq1rk1/pp1bppbp/3p1np1/4n3/3NP3/1BN1BP2/PPPQ2PP/2KR3R w - - 0 12",
    "r1b2rk1/2q1bppp/p2ppn2/1p6/3BPP2/2N2B2/PPPQ2PP/2KR3R w - - 0 13",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "3r1rk1/p1q2ppp/1pn1p3/2p1P3/2P2P2/P1B5/2Q3PP/3R1RK1 w - - 0 20",
    "r1bqr1k1/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP3PPP/RNBQR1K1 w - - 0 7",
    "2r2rk1/1bqnbppp/pp1ppn2/8/2PNP3/1PN1B1P1/P3QPBP/2RR2K1 w - - 0 15",
    "r2qk2r/pb1nbppp/1pp1pn2/3p4/2PP4/1PN1PN2/PB2BPPP/R2QK2R w KQkq - 0 9",
    // Endgames
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1",
    "8/5pk1/6p1/8/5P2/6P1/r4K2/R7 w - - 0 40",
    "8/8/1p2k3/p1p1p3/P1P1P3/1P2K3/8/8 w - - 0 40",
    "6k1/5pp1/7p/8/8/7P/5PP1/3R2K1 w - - 0 30",
    "7k/8/8/3BN3/8/8/8/4K3 w - - 0 1",
    "8/8/3k4/8/8/3K4/4P3/8 w - - 0 1",
    "4r1k1/5ppp/8/8/8/8/5PPP/2B3K1 b - - 0 30",
    "8/4kp2/6p1/3n4/8/3N2P1/5PK1/8 w - - 0 35",
    "8/8/8/4k3/8/8/3QK3/8 w - - 0 1",
};
