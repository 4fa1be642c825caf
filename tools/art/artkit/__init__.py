"""The art scripts' toolkit: `ui` writes templates, `draw` makes pictures."""
