# Generated fonts are added here.
