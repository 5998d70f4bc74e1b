// Water of the bottle: everything above the level scale (texture v from the top) is cut away.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

uniform float scale;

void main()
{
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float keep = step(scale, v_texCoord.y);
    gl_FragColor = c * keep;
}
