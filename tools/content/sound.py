"""Plans sound/: music from ABC notation, and effects from recipes."""

import re
from dataclasses import dataclass, field

import synthesis
from bundle import Kind
from errors import ContentError, Place, parse_numbers, read_text
from jobs import Job
from plan import Asset, sources, split_source

DEFAULT_PEAK_DB = -6.0
LAYERS = ("synth", "notes", "use")
SETTINGS = ("finish", "peak", "loop")


@dataclass
class _Recipe:
    place: Place
    layers: list = field(default_factory=list)  # (place, kind, text)
    settings: dict = field(default_factory=dict)  # name -> (place, text)

    def number(self, name, default):
        if name not in self.settings:
            return default
        place, text = self.settings[name]
        return parse_numbers(place, f"'{name}'", text, 1)[0]


def _read_recipes(source, recipes):
    recipe = None
    for number, line in enumerate(read_text(source).splitlines(), 1):
        place, line = Place(source, number), line.strip()
        name, _, text = (half.strip() for half in line.partition("="))
        if not line or line.startswith("#"):
            continue
        if heading := re.fullmatch(r"\[(.+)\]", line):
            recipe = _Recipe(place)
            if recipes.setdefault(heading[1], recipe) is not recipe:
                raise ContentError(place, f"'{heading[1]}' is already defined at {recipes[heading[1]].place}")
        elif recipe and name in LAYERS:
            recipe.layers.append((place, name, text))
        elif recipe and name in SETTINGS:
            recipe.settings[name] = (place, text)
        else:
            raise ContentError(place, f"expected [name], then lines that set {', '.join(LAYERS + SETTINGS)}")


def _layer_job(recipes, layer, users):
    place, kind, text = layer
    what, _, effects = (half.strip() for half in text.partition("->"))
    if kind == "synth":
        return Job(place, synthesis.synthesise, what.split(), effects.split())
    if kind == "notes":
        program, _, notes = what.partition(" ")
        if not program.isdigit() or int(program) > 127 or not notes:
            raise ContentError(place, "expected a General MIDI program (0 to 127), then notes")
        played = Job(place, synthesis.play_notes, int(program), notes)
        return Job(place, synthesis.apply_effects, played, effects.split())
    if what not in recipes or what in users:
        raise ContentError(place, f"'{what}' is not another effect of this bundle")
    return Job(place, synthesis.apply_effects, _mix_job(recipes, what, users), effects.split())


def _mix_job(recipes, name, users=()):
    recipe = recipes[name]
    if not recipe.layers:
        raise ContentError(recipe.place, f"'{name}' has no layer")
    layers = [_layer_job(recipes, layer, (*users, name)) for layer in recipe.layers]
    _, finish = recipe.settings.get("finish", (None, ""))
    peak, loop = recipe.number("peak", DEFAULT_PEAK_DB), recipe.number("loop", 0)
    return Job(recipe.place, synthesis.mix_effect, layers, finish.split(), peak, loop)


def plan_sound(plan, folder):
    for source in sources(folder, "*.abc"):
        with plan.noting_errors():
            job = Job(Place(source), synthesis.render_music, read_text(source))
            plan.add(job.place, split_source(source, folder)[0], Asset(source.stem, Kind.SOUND, job))
    bundles = {}
    for source in sources(folder, "*.sfx"):
        with plan.noting_errors():
            _read_recipes(source, bundles.setdefault(split_source(source, folder)[0], {}))
    for bundle_name, recipes in bundles.items():
        for name, recipe in recipes.items():
            with plan.noting_errors():
                job = Job(recipe.place, synthesis.encode, _mix_job(recipes, name))
                plan.add(recipe.place, bundle_name, Asset(name, Kind.SOUND, job))
