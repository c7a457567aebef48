// Checks glTF documents with the Khronos validator (the npm package gltf-validator):
// node ValidateGltf.js VALIDATOR_FOLDER FILE... prints one JSON line per file with
// its errors, warnings and the codes of the issues found.
const path = require('path');
const fs = require('fs');
const validator = require(path.join(process.argv[2], 'node_modules', 'gltf-validator'));

(async () => {
  for (const file of process.argv.slice(3)) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
      uri: file,
      maxIssues: 0,
      externalResourceFunction: (uri) =>
        Promise.resolve(new Uint8Array(fs.readFileSync(path.join(path.dirname(file), decodeURIComponent(uri))))),
    });
    const codes = {};
    for (const message of report.issues.messages) {
      if (message.severity > 1) continue;  // infos and hints
      const key = (message.severity === 0 ? 'error ' : 'warning ') + message.code;
      codes[key] = (codes[key] || 0) + 1;
    }
    console.log(JSON.stringify({file, errors: report.issues.numErrors, warnings: report.issues.numWarnings, codes}));
  }
})();
