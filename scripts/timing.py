"""The bench scripts' one way of timing whole processes: each command runs as
a process of its own, the commands interleaved round after round so that all
see the same machine; wall time from a monotonic clock, CPU time (user and
system) from the children's resource usage.

    PYTHONPATH=scripts python3 -c 'from timing import interleaved; ...'
"""
import resource
import subprocess
import time


def children_cpu():
    """Returns the seconds of CPU time used by the finished child processes."""
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def interleaved(commands, rounds, stdout=subprocess.DEVNULL):
    """Runs each argv of `commands` (a dict name -> argv) once a round for
    `rounds` rounds; returns (walls, cpus), each a dict name -> list of seconds."""
    walls = {name: [] for name in commands}
    cpus = {name: [] for name in commands}
    for _ in range(rounds):
        for name, argv in commands.items():
            c, t = children_cpu(), time.perf_counter()
            subprocess.run(argv, stdout=stdout, check=True)
            walls[name].append(time.perf_counter() - t)
            cpus[name].append(children_cpu() - c)
    return walls, cpus
