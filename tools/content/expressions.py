"""The {{expressions}} of templates: arithmetic, comparisons and a few functions over named values."""

import ast
import functools
import math
import re
import zlib

from errors import ContentError

PLACEHOLDER = re.compile(r"\{\{(.+?)\}\}", re.DOTALL)
NUMBER = re.compile(r"-?(0|[1-9]\d*)(\.\d+)?")  # Not "0001": ids keep their zeros.

# With no attribute access and no built-ins, an expression can reach nothing but the values it is given.
ALLOWED_SYNTAX = (
    *(ast.Expression, ast.Constant, ast.Name, ast.Load, ast.Call, ast.IfExp, ast.List, ast.Tuple, ast.Subscript),
    *(ast.BinOp, ast.operator, ast.UnaryOp, ast.unaryop, ast.BoolOp, ast.boolop, ast.Compare, ast.cmpop),
)


def _channels(colour):
    digits = colour.removeprefix("#")
    return bytes.fromhex("".join(digit * 2 for digit in digits) if len(digits) == 3 else digits)


def _mix(first, second, share):
    pairs = zip(_channels(first), _channels(second))
    return "#" + bytes(round(a + (b - a) * min(max(share, 0), 1)) for a, b in pairs).hex()


def _rand(seed, low=0, high=1):
    # The checksum alone is linear, and would put neighbouring seeds in rows.
    state = zlib.crc32(str(seed).encode())
    for _ in range(2):
        state = (state ^ state >> 16) * 0x45D9F3B % 2**32
    return low + (high - low) * state / 2**32


FUNCTIONS = {
    "mix": _mix,
    "rand": _rand,
    "sin": lambda degrees: math.sin(math.radians(degrees)),
    "cos": lambda degrees: math.cos(math.radians(degrees)),
    "pad": lambda number, digits: str(int(number)).zfill(digits),
    **{function.__name__: function for function in (min, max, abs, round, int, str)},
}


@functools.cache
def _compile(text):
    tree = ast.parse(text.strip(), mode="eval")
    if not all(isinstance(node, ALLOWED_SYNTAX) for node in ast.walk(tree)):
        raise SyntaxError("only arithmetic, comparisons, lists and calls are allowed")
    return compile(tree, "<expression>", "eval")


def evaluate(place, text, scope):
    try:
        return eval(_compile(text), {"__builtins__": {}, **FUNCTIONS}, scope)
    except (SyntaxError, NameError, TypeError, ValueError, LookupError, ArithmeticError, AttributeError) as error:
        raise ContentError(place, f"in '{text.strip()}': {error}") from None


def spell(value):
    if isinstance(value, bool):
        return str(value).lower()
    return f"{value:.4f}".rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


def substitute(place, text, scope):
    if not text or "{{" not in text:
        return text
    return PLACEHOLDER.sub(lambda match: spell(evaluate(place, match[1], scope)), text)


def typed(text):
    """What a parameter's text stands for in expressions."""
    if NUMBER.fullmatch(text):
        return float(text) if "." in text else int(text)
    return {"true": True, "false": False}.get(text, text)
