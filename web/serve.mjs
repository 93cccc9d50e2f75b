// Serves the web page's folder on 127.0.0.1, as a web server would put it on
// the net: each file with its type and the page's security headers, nothing
// outside the folder, GET and HEAD only.
//
//   node web/serve.mjs SITE [PORT]      (PORT 0 or none: any free port)
//
// Prints the address it serves on. The browser tests start it themselves
// through startServer().

import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
};

// The page's own policy, from its meta element (one place for it), with
// what only a header can say.
async function contentSecurityPolicy(root) {
    const page = await fs.readFile(path.join(root, 'index.html'), 'utf8');
    const meta = page.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/);
    if (!meta) {
        throw new Error(`${root}/index.html has no Content-Security-Policy`);
    }
    return `${meta[1]}; frame-ancestors 'none'`;
}

async function fileFor(root, url) {
    let pathname;
    try {
        pathname = decodeURIComponent(new URL(url, 'http://host').pathname);
    } catch {
        return null;
    }
    const file = path.resolve(root, '.' + (pathname.endsWith('/') ? pathname + 'index.html' : pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
        return null;
    }
    try {
        const stat = await fs.stat(file, { bigint: true });
        // The tag changes with the file to the nanosecond, where a date
        // would not change within its second.
        return stat.isFile() && types[path.extname(file)] ?
            { file, size: Number(stat.size), tag: `"${stat.size}-${stat.mtimeNs}"` } : null;
    } catch {
        return null;
    }
}

// Resolves to { server, url, sent } once it listens; sent() is what it has
// sent so far, { requests, bytes } (bytes of the bodies).
export async function startServer(site, port = 0) {
    const root = path.resolve(site);
    const policy = await contentSecurityPolicy(root);
    let requests = 0;
    let bytes = 0;
    const server = createServer(async (request, response) => {
        ++requests;
        const headers = {
            'Content-Security-Policy': policy,
            'X-Content-Type-Options': 'nosniff',
            'Referrer-Policy': 'no-referrer',
            // Always asked again; the service worker keeps the copies for
            // when there is no network.
            'Cache-Control': 'no-cache',
        };
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
            return;
        }
        const found = await fileFor(root, request.url);
        if (!found) {
            response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' })
                .end('Nicht gefunden\n');
            return;
        }
        if (request.headers['if-none-match'] === found.tag) {
            response.writeHead(304, { ...headers, ETag: found.tag }).end();
            return;
        }
        response.writeHead(200, {
            ...headers,
            'Content-Type': types[path.extname(found.file)],
            'Content-Length': found.size,
            ETag: found.tag,
        });
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        bytes += found.size;
        createReadStream(found.file).pipe(response);
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
            const { port: actual } = server.address();
            resolve({ server, url: `http://127.0.0.1:${actual}/`, sent: () => ({ requests, bytes }) });
        });
    });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [site, port] = process.argv.slice(2);
    if (!site) {
        console.error('usage: node serve.mjs SITE [PORT]');
        process.exit(2);
    }
    const { url } = await startServer(site, Number(port ?? 0));
    console.log(`Brennola: ${url}`);
}
