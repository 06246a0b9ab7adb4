// The linter's rules for the page's script and the browser's tests, run from the project's root
// by make test: ESLint's recommended rules, the page's script as browser modules, the tests as
// Node modules.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["shell/web/page/**/*.js", "tests/web/page_hooks.js"],
    ignores: ["shell/web/page/failure.js", "shell/web/page/service_worker.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    files: ["shell/web/page/service_worker.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  // The one plain script: it must run where the page's modules cannot.
  {
    files: ["shell/web/page/failure.js"],
    languageOptions: { sourceType: "script", globals: globals.browser },
  },
  {
    files: ["tests/web/**/*.mjs"],
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
  {
    rules: {
      eqeqeq: "error",
      "no-var": "error",
      "prefer-const": "error",
      "no-unused-vars": ["error", { args: "after-used" }],
    },
  },
];
