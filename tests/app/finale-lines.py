#!/usr/bin/env python3
"""Checks the finales in the bot's level lines (read from standard input, other lines ignored).

Every level ends on the finale of its number: a boss where the number is a multiple of the
tuning's boss cadence, the stair elsewhere. A stair's coins are the step rule for its highest step
(the multiplier printed on the step below, counted in tenths, then the income upgrade), with at
most 200 members on the stair. A boss's coins are its reward for the result. After a lost boss
fight the next attempt at that boss starts with the health the last one left and the same
equipment. The balance at the result panel ("balance_after") is the balance at the tap to play
("balance_before") plus the level's coins after a win or a lost boss fight (a balance stops at the
32-bit maximum), and unchanged after a loss.

usage: finale-lines.py TUNING_JSON [INCOME_LEVEL] < lines
"""
import json
import math
import struct
import sys


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def income(money, level):
    """The income upgrade's rule: trunc(money * 0.1 * (level - 1) + money) in single precision."""
    m = f32(money)
    return int(math.trunc(f32(f32(f32(m * f32(0.1)) * f32(level - 1)) + m)))


def stair_coins(step, earned, level):
    if step < 0:
        return 0
    tenths = 10 + 2 * (step - 1)
    return income(math.trunc(tenths * earned / 10), level)


def main():
    tuning = json.load(open(sys.argv[1]))
    level_income = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    earned = tuning["_earnedStair"]
    each = tuning["_bossEachLevel"]
    with_boss = tuning["_earnedToWinWithBoss"]
    without_boss = tuning["_earnedToWinWithoutBoss"]
    failures = []
    lost_boss = None  # (hp after, equipment) of the last lost boss fight, until the next attempt
    count = 0
    for text in sys.stdin:
        if not text.startswith("{"):
            continue
        line = json.loads(text)
        count += 1
        number = line["level"]
        where = f"level {number} ({line.get('result')})"
        boss_level = each > 0 and number % each == 0
        finale = line.get("finale")
        if finale != ("boss" if boss_level else "stair"):
            failures.append(f"{where}: finale {finale!r} on a {'boss' if boss_level else 'stair'} level")
            continue
        coins = line.get("coins")
        before_balance, after_balance = line.get("balance_before"), line.get("balance_after")
        if not (isinstance(before_balance, int) and isinstance(after_balance, int)):
            failures.append(f"{where}: balance keys missing in {text.strip()}")
        elif line.get("result") in ("WIN", "LOSE_BOSS", "LOSE"):
            paid = coins if line["result"] != "LOSE" else 0
            if after_balance != min(before_balance + max(paid, 0), 2**31 - 1):
                failures.append(f"{where}: the balance went from {before_balance} to {after_balance}, "
                                f"{after_balance - before_balance} for {paid} coins")
        if finale == "stair":
            members, step = line.get("stair_members"), line.get("stair_step")
            if not isinstance(step, int) or step < -1:
                failures.append(f"{where}: stair_step {step!r}")
                continue
            if members is not None and not 0 <= members <= 200:
                failures.append(f"{where}: {members} members on the stair")
            if line["result"] == "WIN" and (members is None or members < 1 or step < 0):
                failures.append(f"{where}: a stair won with {members} members reaching step {step}")
            expected = stair_coins(step, earned, level_income)
            if coins != expected:
                failures.append(f"{where}: {coins} coins for step {step}, the rule gives {expected}")
        else:
            start, before, after = line.get("boss_hp_start"), line.get("boss_hp_before"), line.get("boss_hp_after")
            equip = line.get("boss_equip")
            if not all(isinstance(v, int) for v in (start, before, after, equip)):
                failures.append(f"{where}: boss keys missing in {text.strip()}")
                continue
            if lost_boss is not None and (before, equip) != lost_boss:
                failures.append(f"{where}: the boss starts at {before} with set {equip}; "
                                f"the lost fight left {lost_boss[0]} with set {lost_boss[1]}")
            if not 0 < before <= start:
                failures.append(f"{where}: health {before} at the start of a boss of {start}")
            result = line["result"]
            if result == "WIN":
                expected = income(with_boss, level_income)
                lost_boss = None
            elif result == "LOSE_BOSS":
                # The consolation is paid at the first contact: a crowd gone before it gets none.
                expected = income(without_boss, level_income)
                if after == before and coins == 0:
                    expected = 0
                if not 0 < after <= before:
                    failures.append(f"{where}: health {after} left after a fight begun at {before}")
                lost_boss = (after, equip)
            else:  # lost before the fight began: the boss keeps what it had
                expected = 0
                lost_boss = (before, equip)
            if coins != expected:
                failures.append(f"{where}: {coins} coins for a {result}, the reward is {expected}")
    if count == 0:
        failures.append("no level lines")
    for failure in failures:
        print(failure)
    print(f"{count} level lines, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
