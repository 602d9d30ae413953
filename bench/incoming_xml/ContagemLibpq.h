#pragma once
// What a benchmark counts of its talk with the server, whatever the load of the machine: the
// statements the client sent and the round trips it waited for (each call of libpq that sends and
// then waits for the server's answer; a pipeline counts one round trip at its synchronisation
// point and one statement for each statement in it). The counts come from libpq's own functions,
// taken over by this program (ContagemLibpq.cpp) and passed on to libpq unchanged, so every
// connection of the process is counted: the benchmark takes them before and after what it times.
#include <QtGlobal>

namespace erp::bench {

struct ContagemLibpq {
    qint64 comandos = 0;  // statements sent
    qint64 idas = 0;      // round trips
};

ContagemLibpq ContagemAtualLibpq();

}  // namespace erp::bench
