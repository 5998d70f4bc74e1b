// Wavy look: rows of the texture shifted sideways by a sine; dx moves the wave.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

uniform float dx;

void main()
{
    vec2 uv = v_texCoord;
    uv.x += 0.015 * sin((uv.y + dx) * 31.4159);
    gl_FragColor = v_color * texture2D(u_texture, uv);
}
